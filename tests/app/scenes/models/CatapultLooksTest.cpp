/*
 * Renders a catapult blast from above and reads single pixels to check how its ground ring grows
 * and disappears. The fixture supplies the world, the camera and the rendered image, and
 * ImpactRing supplies the spread curve and lifetime from which the expected radius is worked out.
 */
#include <gtest/gtest.h>

#include "app/scenes/content/CatapultContent.h"
#include "app/scenes/models/CatapultLooks.h"
#include "game/catapult/ImpactRing.h"
#include "tests/support/RenderFixture.h"

namespace rp {
namespace {

constexpr float kGround = -0.8f;

class BlastLooksTest : public test::RenderFixture {};

// Seen from above, a blast's ring stands out on the ground while it races out, at the reach it was
// given, and is gone once it has reached it.
TEST_F(BlastLooksTest, TheGroundRingShowsOutToItsReachThenFades) {
  const Color ground = Color::Rgb(20, 60, 20);
  // The small z offset keeps the view direction from being exactly vertical, where it would be
  // parallel to the up axis.
  Camera* camera = addCamera(Vector3(0.0f, 14.0f, 0.01f), Vector3(0.0f, kGround, 0.0f), ground);
  const CatapultContent content = CatapultContent::Defaults();
  GameObject* blast = Instantiate(catapult_looks::Blast(content.blasts[0], nullptr, kGround), Vector3(0.0f),
                                  math::Identity());
  // The expected radius below leaves this scale out, so the reach has to hold in world units even
  // under a doubled parent.
  blast->transform()->setLocalScale(Vector3(2.0f));
  ImpactRing* ring = blast->GetComponentInChildren<ImpactRing>();
  ASSERT_NE(ring, nullptr);
  ring->reach = 3.0f;
  world.advance(0.3);
  const float radius = 3.0f * ImpactRing::Spread(0.3f / ImpactRing::kSeconds);
  const ImageRGBA shown = render();
  // Sampled 0.2 inside the computed radius to land on the band and not on its outer edge.
  const test::Pixel onRing =
      test::PixelAtScreen(shown, camera->WorldToScreenPoint(Vector3(radius - 0.2f, kGround, 0.0f)));
  const test::Pixel inside =
      test::PixelAtScreen(shown, camera->WorldToScreenPoint(Vector3(0.0f, kGround, 0.0f)));
  EXPECT_GT(onRing.r, 150) << "the ring is drawn where it has reached";
  EXPECT_TRUE(test::Near(inside, ground, 6)) << "it is a ring, not a disc";

  world.advance(ImpactRing::kSeconds);
  const ImageRGBA after = render();
  EXPECT_TRUE(test::Near(test::PixelAtScreen(after, camera->WorldToScreenPoint(Vector3(2.9f, kGround, 0.0f))),
                         ground, 6))
      << "faded out at its reach";
}

}  // namespace
}  // namespace rp
