#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/scenes/Scenes.h"
#include "engine/Engine.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

constexpr std::uint32_t kSeed = 3;
// How often the field is fingerprinted: a divergence shows within a quarter of a second.
constexpr int kFramesPerDigest = 15;

// A fingerprint of every object on the field: its name and where it stands.
std::uint64_t FieldDigest(Engine& engine) {
  std::uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  for (const auto& object : engine.world().objects()) {
    if (object->destroyed() || object->isTemplate() || !object->activeInHierarchy()) continue;
    const Vector3 position = object->transform()->position();
    mix(object->name().data(), object->name().size());
    mix(&position, sizeof position);
  }
  return hash;
}

struct Played {
  std::vector<std::string> levels;
  std::vector<std::uint64_t> digests;
};

// A fresh install played by the autoplayer from the boot scene for `levels` levels.
Played PlayFreshInstall(int levels) {
  test::TestWorld world(kSeed);
  Engine& engine = world.engine();
  RegisterScenes(engine.scenes());
  engine.scenes().loadNow(kBootScene);
  AutoPlayer player(engine);
  Played run;
  player.onLevel = [&run](const AutoPlayer::LevelResult& r) { run.levels.push_back(r.line()); };
  engine.sendApplicationFocus(true);
  while (static_cast<int>(run.levels.size()) < levels && !player.stuck() && engine.clock().time < 200.0) {
    player.beforeFrame();
    engine.step(test::TestWorld::kFrame);
    if (engine.clock().frameCount % kFramesPerDigest == 0) run.digests.push_back(FieldDigest(engine));
  }
  EXPECT_FALSE(player.stuck()) << *player.stuck();
  return run;
}

// Where the two runs first part: the frame, or -1 when they never do.
long FirstDifference(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) return static_cast<long>((i + 1) * kFramesPerDigest);
  }
  return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()) * kFramesPerDigest);
}

TEST(RepeatableRunTest, TwoEnginesInOneProcessWithTheSameSeedPlayTheSameLevels) {
  const Played first = PlayFreshInstall(2);
  const Played second = PlayFreshInstall(2);
  ASSERT_EQ(first.levels.size(), 2u);
  EXPECT_EQ(second.levels, first.levels);
  EXPECT_EQ(FirstDifference(first.digests, second.digests), -1) << "the field differs from this frame on";
}

}  // namespace
}  // namespace rp
