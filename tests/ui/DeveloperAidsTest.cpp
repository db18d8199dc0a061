/*
 * Exercises a frame-rate label, a screenshot key, a key-driven body and an image with a hole cut
 * in it. Pure helpers are called with fixed input, while components run in a test world whose
 * frames are stepped by hand, so key presses and frame lengths are exact. The screenshot tests
 * share a local-time helper, since file names are built from the local clock. The last test uses
 * the render fixture, because it needs a camera and a file that is really written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/TestWorld.h"
#include "ui/CustomMask.h"
#include "ui/FPS.h"
#include "ui/PlayerController.h"
#include "ui/ScreenShotManager.h"

namespace rp {
namespace {

// Turns calendar fields into a clock value by way of std::tm, which counts years from 1900 and
// months from 0: December 2026 becomes year 126, month 11.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute,
                                                int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving applies on that date; a fixed 0
  // or 1 could move the hour by one in some time zones.
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

TEST(FpsTest, TheLabelShowsTheRateOfTheLastHalfSecondAndTheFrameTime) {
  struct Case {
    float rate;
    const char* label;
  };
  // Both runs last 1.2 seconds, 36 frames at 30 and 72 at 60, long enough for two half-second
  // intervals. The frame time is 1000 divided by the rate, so 30 gives 33.3 ms and 60 gives 16.7
  // ms.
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
  // A rate of zero leaves out the milliseconds, which would mean dividing by zero. The second case
  // shows the rounding: 59.987 reads as 59.99, and 1000 / 59.987 as 16.7.
  EXPECT_EQ(FPS::Label(0.0f), "0.00 FPS");
  EXPECT_EQ(FPS::Label(59.987f), "59.99 FPS  16.7 ms");
}

TEST(ScreenShotManagerTest, TheFileIsNamedAfterTheLocalTimeWithAnUnpaddedHour) {
  struct Case {
    int hour, minute, second;
    const char* name;
  };
  // Only the hour goes without a leading zero, so 3:45:07 gives five digits and 14:05:09 gives
  // six. Midnight keeps a single 0 for the hour, followed by two digits each for minute and
  // second.
  const Case cases[] = {{3, 45, 7, "Screenshot_20261225_34507.png"},
                        {14, 5, 9, "Screenshot_20261225_140509.png"},
                        {0, 0, 0, "Screenshot_20261225_00000.png"}};
  for (const Case& k : cases)
    EXPECT_EQ(ScreenShotManager::FileName(LocalTime(2026, 12, 25, k.hour, k.minute, k.second)), k.name);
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
  // Without gravity the body does not fall during the ten frames, so the keys are all that moves
  // it.
  body->useGravity = false;
  auto* player = o->AddComponent<PlayerController>();
  player->Speed = 100.0f;
  world.engine().system<Input>().injectKey(Key::Right, true);
  world.frames(10);
  // Holding Right must give a positive spin about x, and z stays at zero while the vertical axis
  // reads 0.
  EXPECT_GT(body->angularVelocity().x, 0.0f);
  EXPECT_FLOAT_EQ(body->angularVelocity().z, 0.0f);
  EXPECT_FLOAT_EQ(PlayerController::Axis("Vertical"), 0.0f);
  EXPECT_FLOAT_EQ(PlayerController::Axis("Horizontal"), 1.0f);
}

}  // namespace
}  // namespace rp

namespace rp {
namespace {

float Area(const std::vector<ScreenQuad>& quads) {
  float sum = 0.0f;
  for (const ScreenQuad& q : quads) sum += q.width * q.height;
  return sum;
}

TEST(CustomMaskTest, TheImageDrawsOnlyOutsideTheMasksArea) {
  test::TestWorld world;
  UiBuilder ui;
  Canvas* canvas = ui.canvas("Screens");
  UiRect* hole = ui.group(canvas, "Mask", {Anchor::Center, {0.0f, 0.0f}, {400.0f, 200.0f}});
  UiRect* back = ui.group(canvas, "Back", Place::Fill());
  auto* image = back->gameObject()->AddComponent<CustomMask>();
  image->color = Color::Rgb(255, 0, 0);
  image->mask = hole;
  world.frames(1);
  const Display& display = world.engine().system<Display>();
  // The image's own quads are picked out of the overlay by their pure red colour.
  std::vector<ScreenQuad> red;
  for (const ScreenQuad& q : display.overlay())
    if (q.color.r > 0.9f && q.color.g < 0.1f) red.push_back(q);
  ASSERT_EQ(red.size(), 4u);
  const Rectangle h = hole->screenRect();
  const float screen = static_cast<float>(display.width() * display.height());
  // A gap between the pieces would lower the summed area and an overlap would raise it; one pixel
  // of slack covers rounding. The hole is centred, so the loop below also checks that no piece
  // lies over the middle of the screen.
  EXPECT_NEAR(Area(red), screen - h.width * h.height, 1.0f);
  const Vector2 centre(0.5f * static_cast<float>(display.width()),
                       0.5f * static_cast<float>(display.height()));
  for (const ScreenQuad& q : red)
    EXPECT_FALSE(centre.x > q.x && centre.x < q.x + q.width && centre.y > q.y && centre.y < q.y + q.height);

  image->mask = nullptr;
  world.frames(1);
  EXPECT_EQ(std::count_if(display.overlay().begin(), display.overlay().end(),
                          [](const ScreenQuad& q) { return q.color.r > 0.9f && q.color.g < 0.1f; }),
            1)
      << "without a mask it draws whole";
}

TEST(CustomMaskTest, ThePiecesKeepTheirShareOfThePicture) {
  ScreenQuad q;
  q.x = 0.0f;
  q.y = 0.0f;
  q.width = 100.0f;
  q.height = 100.0f;
  // The hole spans x 25 to 75 and y 50 to 150, past the quad's end at 100, so nothing remains
  // beyond it. The first piece takes the half before the hole (0.5), the second ends where the
  // hole starts (0.25) and the third begins where it ends (0.75).
  const std::vector<ScreenQuad> parts = CustomMask::Outside(q, {25.0f, 50.0f, 50.0f, 100.0f});
  ASSERT_EQ(parts.size(), 3u) << "no band below a hole that reaches the bottom";
  EXPECT_FLOAT_EQ(parts[0].uv.w, 0.5f);
  EXPECT_FLOAT_EQ(parts[1].uv.z, 0.25f);
  EXPECT_FLOAT_EQ(parts[2].uv.x, 0.75f);
  EXPECT_EQ(CustomMask::Outside(q, {200.0f, 0.0f, 10.0f, 10.0f}).size(), 1u)
      << "a hole beside it cuts nothing";
}

}  // namespace
}  // namespace rp

namespace rp {
namespace {

class ScreenShotCaptureTest : public test::RenderFixture {};

TEST_F(ScreenShotCaptureTest, SWritesTheScreenIntoTheDataFolderNamedAfterTheTime) {
  addCamera(Vector3(0.0f, 2.0f, -5.0f), Vector3(0.0f), Color::Rgb(40, 90, 200));
  // The pinned clock makes the name predictable: 4:05:06 becomes 40506, with the hour unpadded.
  const auto at = LocalTime(2026, 12, 25, 4, 5, 6);
  world.engine().system<Device>().pinNow(at);
  GameObject::Create("ScreenShotManager")->AddComponent<ScreenShotManager>();
  world.frames(1);
  world.engine().system<Input>().injectKey(Key::S, true);
  world.frames(2);
  const std::filesystem::path expected = world.dataDir() / "Screenshot_20261225_40506.png";
  EXPECT_TRUE(std::filesystem::exists(expected));
  EXPECT_TRUE(log.contains("Screen Shot Captured is saved in " + expected.string()));
  EXPECT_EQ(log.count("Screen Shot Captured"), 2) << "the path line and the plain one";
  EXPECT_FALSE(std::filesystem::exists(world.dataDir().parent_path() / expected.filename()))
      << "nothing is written beside the data folder";
}

}  // namespace
}  // namespace rp
