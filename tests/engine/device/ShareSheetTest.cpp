/*
 * Shares pictures and texts through the sheet that writes them to a folder, then reads the picture
 * and the JSON manifest back from disk. The first test goes through the engine's Device; the
 * others drive FolderShareSheet directly to reach its edge cases.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/device/Device.h"
#include "engine/device/ShareSheet.h"
#include "engine/render/ImageFile.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

std::shared_ptr<const ImageRGBA> Picture() {
  auto image = std::make_shared<ImageRGBA>();
  image->width = 3;
  image->height = 2;
  // Four bytes for each of the 3 x 2 pixels, 24 in all.
  image->pixels.assign(3 * 2 * 4, 90);
  return image;
}

// Parsing throws if the manifest is missing or broken, which fails the calling test.
nlohmann::json Manifest(const std::filesystem::path& folder) {
  std::ifstream in(folder / FolderShareSheet::kManifest);
  return nlohmann::json::parse(in);
}

TEST(ShareSheetTest, TheDesktopSheetWritesThePictureAndTheTextsIntoTheShareFolder) {
  test::TestWorld world;
  Device& device = world.engine().system<Device>();
  ASSERT_TRUE(device.share({"Image.png", Picture(), "Share With", "Play it!"}));
  const auto folder = world.dataDir() / "share";
  const auto read = ImageFile::ReadPng(folder / "Image.png");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, 3);
  const auto manifest = Manifest(folder);
  EXPECT_EQ(manifest["subject"], "Share With");
  EXPECT_EQ(manifest["text"], "Play it!");
  EXPECT_EQ(manifest["image"], "Image.png");
  EXPECT_EQ(device.shares(), 1);
}

TEST(ShareSheetTest, APictureNameThatLeavesTheFolderIsRefusedAndTheTextIsSharedAlone) {
  test::TempDir dir;
  test::LogCapture log;
  FolderShareSheet sheet(dir.path() / "share");
  // A parent path, a subfolder, an empty name and the parent folder itself. The share still
  // succeeds, with an empty image name in the manifest.
  for (const char* name : {"../escape.png", "a/b.png", "", ".."}) {
    ASSERT_TRUE(sheet.Share({name, Picture(), "s", "t"})) << name;
    EXPECT_EQ(Manifest(dir.path() / "share")["image"], "") << name;
  }
  // This is where "../escape.png" would land, seen from the share folder.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.png"));
  EXPECT_TRUE(log.contains("not a plain file name"));
}

TEST(ShareSheetTest, TextsThatAreNotUtf8AreWrittenWithReplacementsRatherThanFailing) {
  test::TempDir dir;
  FolderShareSheet sheet(dir.path());
  // The bytes ff and fe occur in no valid UTF-8, and the JSON library throws on such text when
  // writing unless told to replace it. The null picture shows that texts can go out without one.
  ASSERT_TRUE(sheet.Share({"Image.png", nullptr, "bad \xff\xfe subject", "text"}));
  EXPECT_EQ(Manifest(dir.path())["text"], "text");
  EXPECT_NE(Manifest(dir.path())["subject"].get<std::string>().find("bad"), std::string::npos);
}

TEST(ShareSheetTest, WithNoDataFolderNothingIsShared) {
  test::LogCapture log;
  FolderShareSheet sheet{std::filesystem::path()};
  EXPECT_FALSE(sheet.Share({"Image.png", Picture(), "s", "t"}));
  EXPECT_TRUE(log.contains("no data folder"));
}

}  // namespace
}  // namespace rp
