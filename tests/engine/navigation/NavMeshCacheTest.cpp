/*
 * Checks that a navigation mesh built once is kept in a folder and read back by a later
 * NavMeshCache for the same inputs. A cache object made on the same folder after the earlier one
 * is gone plays the part of another run. Meshes are compared by polygon count with one built
 * directly by NavMeshBuilder. The damage tests spoil the kept file between two such runs and
 * expect a logged rebuild, then a silent read.
 */
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <filesystem>
#include <fstream>

#include "engine/navigation/NavMeshCache.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// A slab 10 deep in z whose top lies at y 0, since the centre is at -0.25 and the half height is
// 0.25. Only the width varies, which is enough to make different inputs.
ColliderShape Ground(float width) {
  ColliderShape g;
  g.type = ColliderShape::Type::Box;
  g.center = Vector3(0.0f, -0.25f, 0.0f);
  g.halfExtents = Vector3(width * 0.5f, 0.25f, 5.0f);
  return g;
}

// The polygons a mesh has, as a check that two meshes are the same build.
int Polygons(const dtNavMesh& mesh) {
  // An unused tile slot has no header, hence both checks; -1 cannot be mistaken for a real count.
  const dtMeshTile* tile = mesh.getTile(0);
  return tile != nullptr && tile->header != nullptr ? tile->header->polyCount : -1;
}

// Meant for a folder with one file. An empty folder gives an empty path, and with several files
// the result depends on the directory's order.
std::filesystem::path OnlyFile(const std::filesystem::path& folder) {
  std::filesystem::path found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) found = entry.path();
  return found;
}

TEST(NavMeshCacheTest, AKeptBuildStartsAgainInAnotherRunAndOtherInputsBuildAnew) {
  test::TempDir dir;
  const NavMeshBuildSettings settings;
  const NavMeshPtr built = NavMeshBuilder::Build({Ground(20)}, {}, settings);
  ASSERT_NE(built, nullptr);
  {
    // The braces end this cache's life before the second one opens the folder, so nothing held in
    // memory can pass between them.
    NavMeshCache first(dir.path());
    NavMeshPtr a = first.get({Ground(20)}, {}, settings);
    NavMeshPtr b = first.get({Ground(20)}, {}, settings);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a.get(), b.get()) << "each caller gets its own mesh";
    EXPECT_EQ(Polygons(*a), Polygons(*built));
  }
  ASSERT_FALSE(OnlyFile(dir.path()).empty());
  NavMeshCache second(dir.path());
  NavMeshPtr again = second.get({Ground(20)}, {}, settings);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Polygons(*again), Polygons(*built));
  // Another ground is another build, kept beside the first.
  ASSERT_NE(second.get({Ground(30)}, {}, settings), nullptr);
  // One file for width 20 and one for width 30; the repeated requests for 20 must not have added
  // more.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 2);
}

// A kept file cut short, overwritten with junk or with one byte changed is built anew, with one line.
class NavMeshCacheDamage : public ::testing::TestWithParam<int> {};

TEST_P(NavMeshCacheDamage, ADamagedKeptBuildIsBuiltAnewWithALogLine) {
  test::TempDir dir;
  const NavMeshBuildSettings settings;
  // Called only to leave a file behind; the mesh and the cache are gone at the end of the
  // statement.
  NavMeshCache(dir.path()).get({Ground(20)}, {}, settings);
  const std::filesystem::path file = OnlyFile(dir.path());
  const auto size = std::filesystem::file_size(file);
  switch (GetParam()) {
    case 0:
      std::filesystem::resize_file(file, size / 2);
      break;
    case 1:
      std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a navigation mesh at all";
      break;
    default: {
      // Opened for both reading and writing so the rest of the content survives. The length stays
      // the same, so the damage cannot be noticed from the size.
      std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
      f.seekp(static_cast<std::streamoff>(size - 20));
      f.put('\x7f');
    }
  }
  test::LogCapture log;
  NavMeshPtr mesh = NavMeshCache(dir.path()).get({Ground(20)}, {}, settings);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(Polygons(*mesh), Polygons(*NavMeshBuilder::Build({Ground(20)}, {}, settings)));
  EXPECT_TRUE(log.contains("damaged"));
  // Written again whole: the next run reads it without a word.
  test::LogCapture quiet;
  // The new capture starts empty, whereas the first one already holds the line about the damage.
  ASSERT_NE(NavMeshCache(dir.path()).get({Ground(20)}, {}, settings), nullptr);
  EXPECT_FALSE(quiet.contains("damaged"));
}

// 0 cuts the file in half, 1 replaces it with text, and 2 takes the default branch that changes
// one byte.
INSTANTIATE_TEST_SUITE_P(Damage, NavMeshCacheDamage, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace rp
