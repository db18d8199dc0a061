/*
 * Checks in a headless level that the swipe catapult's preview can be relied on. One test sets the
 * power directly, draws the preview, fires and compares the landing point with the preview's last
 * point. The other lets AutoSwiper hold a swipe on a field point and expects the preview to end
 * there with no ball fired. The fixture saves the swipe choice before play starts, as the level
 * must come up with that catapult.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/AutoSwiper.h"
#include "app/HeadlessPlay.h"
#include "game/catapult/CanonBall.h"
#include "game/catapult/CanonChoice.h"
#include "game/catapult/CanonController.h"
#include "game/catapult/DrawProjection.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"
#include "ui/MenuUI.h"

namespace rp {
namespace {

// A returning player who chose the swipe catapult, playing a real level.
class SwipeScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt(keys::kMenuTutorial, 1);
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    CanonChoice::Save(CanonChoice::Control::Swipe);
    ASSERT_TRUE(play.start());
    ASSERT_TRUE(CanonController::Instance) << "the level has the swipe catapult";
  }

  test::TestWorld world;
  HeadlessPlay play{world.engine()};
};

TEST_F(SwipeScenarioTest, OnTheRealFieldTheBallLandsWhereThePreviewEnds) {
  CanonController& canon = *CanonController::Instance;
  auto* preview = canon.GetComponent<DrawProjection>();
  ASSERT_NE(preview, nullptr);
  // Half a unit inside each end of the power range, and one value between.
  for (const float power : {canon.PowerRangeMin + 0.5f, 12.0f, canon.PowerRangeMax - 0.5f}) {
    canon.BlastPower = power;
    preview->DrawTrajectory();
    ASSERT_TRUE(preview->landing().has_value()) << power;
    const Vector3 end = preview->points.back();
    // Reset so that the wait after the previous shot does not hold this one back.
    canon.nextFireTime = 0.0f;
    canon.FireBall();
    Ref<CanonBall> ball = canon.lastBall()->GetComponent<CanonBall>();
    std::optional<Vector3> landed;
    for (int i = 0; i < 600 && ball && !landed; ++i) {
      world.frames(1);
      // The first frame with isBlast false counts as the landing. The Ref is tested again because
      // the ball may have gone during the frame.
      if (ball && !ball->isBlast) landed = ball->transform()->position();
    }
    ASSERT_TRUE(landed.has_value()) << "power " << power;
    // Compares x and z only; a difference in height is ignored.
    EXPECT_LT(std::hypot(landed->x - end.x, landed->z - end.z), 0.6f) << "power " << power;
    world.advance(0.3);
  }
}

TEST_F(SwipeScenarioTest, SwipingOntoAFieldPointPutsThePreviewThere) {
  const Vector3 target(14.0f, 0.0f, 20.0f);
  ASSERT_TRUE(AutoSwiper::HoldAt(world.engine(), target, false));
  const DrawProjection* preview = CanonController::Instance->GetComponent<DrawProjection>();
  ASSERT_TRUE(preview->landing().has_value());
  EXPECT_LT(std::hypot(preview->landing()->x - target.x, preview->landing()->z - target.z),
            AutoSwiper::kClose);
  EXPECT_EQ(CanonController::Instance->lastBall(), nullptr) << "the finger is still down";
}

}  // namespace
}  // namespace rp
