#include <gtest/gtest.h>

#include <ctime>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "ui/FPS.h"
#include "ui/PlayerController.h"
#include "ui/ScreenShotManager.h"

namespace rp {
namespace {

std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute,
                                                int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

TEST(FpsTest, TheLabelShowsTheRateOfTheLastHalfSecondAndTheFrameTime) {
  struct Case {
    float rate;
    const char* label;
  };
  for (const Case& k : {Case{30.0f, "30.00 FPS  33.3 ms"}, Case{60.0f, "60.00 FPS  16.7 ms"}}) {
    test::TestWorld world;
    GameObject* o = GameObject::Create("FPS");
    auto* fps = o->AddComponent<FPS>();
    fps->_FPSText = GameObject::Create("Label", o->transform())->AddComponent<Text>();
    // The first interval starts on the frame the label starts; the second is measured whole.
    world.frames(static_cast<int>(1.2f * k.rate), 1.0f / k.rate);
    EXPECT_EQ(fps->_FPSText->text, k.label) << k.rate;
    EXPECT_NEAR(fps->fps, k.rate, 0.01f);
  }
}

TEST(FpsTest, BeforeTheFirstHalfSecondItShowsNoRate) {
  EXPECT_EQ(FPS::Label(0.0f), "0.00 FPS");
  EXPECT_EQ(FPS::Label(59.987f), "59.99 FPS  16.7 ms");
}

TEST(ScreenShotManagerTest, TheFileIsNamedAfterTheLocalTimeWithAnUnpaddedHour) {
  struct Case {
    int hour, minute, second;
    const char* name;
  };
  const Case cases[] = {{3, 45, 7, "Screenshot_20261225_34507.png"},
                        {14, 5, 9, "Screenshot_20261225_140509.png"},
                        {0, 0, 0, "Screenshot_20261225_00000.png"}};
  for (const Case& k : cases)
    EXPECT_EQ(ScreenShotManager::FileName(LocalTime(2026, 12, 25, k.hour, k.minute, k.second)), k.name);
}

TEST(ScreenShotManagerTest, TheCaptureGoesInsideTheDataFolder) {
  test::TestWorld world;
  const auto at = LocalTime(2026, 12, 25, 3, 45, 7);
  const std::filesystem::path path = ScreenShotManager::PathFor(world.dataDir(), at);
  EXPECT_EQ(path.parent_path(), world.dataDir());
  EXPECT_EQ(path.filename(), "Screenshot_20261225_34507.png");
}

TEST(ScreenShotManagerTest, TheSKeyIsHeardOnAFrameWithNoPhysicsStep) {
  test::TestWorld world;
  test::LogCapture log;
  GameObject::Create("ScreenShotManager")->AddComponent<ScreenShotManager>();
  world.frames(1);
  EXPECT_TRUE(log.contains(world.dataDir().string())) << "the data folder is logged at start";
  // A frame shorter than the physics step runs no fixed step.
  world.engine().system<Input>().injectKey(Key::S, true);
  world.frames(1, 0.005f);
  EXPECT_EQ(log.count("S key is pressed"), 1);
  world.engine().system<Input>().injectKey(Key::S, false);
  world.frames(3, 0.005f);
  EXPECT_EQ(log.count("S key is pressed"), 1) << "one press, one capture";
}

TEST(PlayerControllerTest, TheArrowKeysSpinTheBody) {
  test::TestWorld world;
  GameObject* o = GameObject::Create("Ball");
  o->AddComponent<SphereCollider>();
  auto* body = o->AddComponent<Rigidbody>();
  body->useGravity = false;
  auto* player = o->AddComponent<PlayerController>();
  player->Speed = 100.0f;
  world.engine().system<Input>().injectKey(Key::Right, true);
  world.frames(10);
  EXPECT_GT(body->angularVelocity().x, 0.0f);
  EXPECT_FLOAT_EQ(body->angularVelocity().z, 0.0f);
  EXPECT_FLOAT_EQ(PlayerController::Axis("Vertical"), 0.0f);
  EXPECT_FLOAT_EQ(PlayerController::Axis("Horizontal"), 1.0f);
}

}  // namespace
}  // namespace rp
