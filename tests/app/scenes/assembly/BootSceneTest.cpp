#include <gtest/gtest.h>

#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "services/analytics/AppMetEvents.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(BootSceneTest, TheBootSceneReportsThroughTheOneAnalyticsReporterThatTheGameSceneKeeps) {
  test::TestWorld world;
  SceneLoader& scenes = world.engine().scenes();
  RegisterScenes(scenes);
  scenes.loadNow(kBootScene);
  // The loading screen reports the open count from here.
  const Ref<AppMetEvents> reporter = AppMetEvents::Instance;
  ASSERT_TRUE(reporter);
  for (int i = 0; i < 120 && scenes.activeIndex() != kGameScene; ++i) world.frames(1);
  ASSERT_EQ(scenes.activeIndex(), kGameScene);
  world.frames(2);
  EXPECT_EQ(AppMetEvents::Instance.get(), reporter.get());
  EXPECT_EQ(FindObjectsOfType<AppMetEvents>().size(), 1u);
  // A reload of the game scene keeps it too.
  scenes.loadNow(kGameScene);
  world.frames(2);
  EXPECT_EQ(AppMetEvents::Instance.get(), reporter.get());
  EXPECT_EQ(FindObjectsOfType<AppMetEvents>().size(), 1u);
}

}  // namespace
}  // namespace rp
