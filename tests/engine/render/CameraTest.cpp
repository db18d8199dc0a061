/*
 * Checks the camera's conversions between world and screen, and which camera counts as the main
 * one, without opening a window. The fixture gives the Display a size of 1280 × 720, and the
 * camera takes its pixel size and aspect from there at the time of each call. Screen points have x
 * and y in pixels from the bottom left and the distance along the view as z. That third value is
 * what lets a screen point be turned back into a world point.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Camera conversions need no GL: they read the Display's size.
class CameraTest : public ::testing::Test {
 protected:
  // A landscape size, so the view fills the whole surface and its centre is at (640, 360), the
  // numbers used in the tests below.
  void SetUp() override { world.engine().system<Display>().setSize(1280, 720); }

  // The position is set before LookAt, because the direction to the target depends on where the
  // camera stands. The default tag makes the camera a candidate for Camera::main().
  Camera* addCamera(const Vector3& position, const Vector3& target, const char* tag = "MainCamera") {
    GameObject* object = GameObject::Create("camera");
    object->setTag(tag);
    object->transform()->setPosition(position);
    object->transform()->LookAt(target);
    return object->AddComponent<Camera>();
  }

  // Projects p onto the ray and measures what is left over, which needs a direction of unit
  // length. From the origin along +z, the point (3, 0, 4) projects to (0, 0, 4) and is 3 away. The
  // line extends both ways, so a point behind the origin can also give 0.
  static float DistanceToRay(const Ray& ray, const Vector3& p) {
    const Vector3 along = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
    return glm::length(p - along);
  }

  test::TestWorld world;
};

TEST_F(CameraTest, APointAheadIsAtTheScreenCentreWithItsDistanceAsDepth) {
  Camera* camera = addCamera(Vector3(0, 0, -10), Vector3(0, 0, 0));
  const Vector3 s = camera->WorldToScreenPoint(Vector3(0, 0, 5));
  EXPECT_NEAR(s.x, 640.0f, 1e-3f);
  EXPECT_NEAR(s.y, 360.0f, 1e-3f);
  // The depth is counted from the camera itself, not from the near plane: from z = −10 to z = 5 is
  // 15.
  EXPECT_NEAR(s.z, 15.0f, 1e-4f);
}

TEST_F(CameraTest, LookingDownPlusZPlusXIsRightAndPlusYIsUp) {
  Camera* camera = addCamera(Vector3(0, 0, -10), Vector3(0, 0, 0));
  const Vector3 right = camera->WorldToScreenPoint(Vector3(1, 0, 0));
  const Vector3 up = camera->WorldToScreenPoint(Vector3(0, 1, 0));
  EXPECT_GT(right.x, 640.0f);
  EXPECT_NEAR(right.y, 360.0f, 1e-3f);
  EXPECT_GT(up.y, 360.0f);
  EXPECT_NEAR(up.x, 640.0f, 1e-3f);
  // The vertical field of view spans the screen height: a point at the top edge of the view.
  const float halfHeight = 10.0f * std::tan(30.0f * math::kDeg2Rad);
  // With the field of view left at its default, half of it must be 30° for this to hold: 10 × tan
  // 30° ≈ 5.77 units above the axis lands on the top row, 720.
  EXPECT_NEAR(camera->WorldToScreenPoint(Vector3(0, halfHeight, 0)).y, 720.0f, 0.05f);
}

TEST_F(CameraTest, WorldToScreenAndBackReturnsThePoint) {
  Camera* camera = addCamera(Vector3(-30, 20, 21), Vector3(5, -0.8f, 21));
  camera->fieldOfView = 45.0f;
  for (const Vector3& p : {Vector3(5, -0.8f, 21), Vector3(-15, -0.8f, 7), Vector3(35, -0.8f, 35),
                           Vector3(0, 4, 12), Vector3(-20, 10, 30)}) {
    const Vector3 screen = camera->WorldToScreenPoint(p);
    // The full screen vector goes back in, including the depth in z; x and y alone would fix only
    // a ray and not a point.
    const Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
  }
}

TEST_F(CameraTest, TheRayThroughAPointsScreenPositionPassesThroughThePoint) {
  Camera* camera = addCamera(Vector3(-30, 20, 21), Vector3(5, -0.8f, 21));
  const Vector3 target(12, -0.8f, 16);
  const Vector3 screen = camera->WorldToScreenPoint(target);
  // Dropping the depth leaves just the pixel, so the ray has to pass through the target without
  // knowing how far away it is.
  const Ray ray = camera->ScreenPointToRay(Vector2(screen));
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  EXPECT_LT(DistanceToRay(ray, target), 1e-3f);
  // It starts on the near plane, in front of the camera.
  EXPECT_NEAR(glm::dot(ray.origin - Vector3(-30, 20, 21), camera->transform()->forward()),
              camera->nearClipPlane, 1e-4f);
  // Since the distance check treats the ray as an endless line, this one makes sure that the
  // target lies ahead of the origin.
  EXPECT_GT(glm::dot(target - ray.origin, ray.direction), 0.0f);
}

TEST_F(CameraTest, TheScreenSizeComesFromTheDisplay) {
  Camera* camera = addCamera(Vector3(0, 0, -10), Vector3(0, 0, 0));
  // The size changes after the camera was made, so a camera that kept the old size would still
  // report 1280 and put the centre at 640.
  world.engine().system<Display>().setSize(800, 600);
  EXPECT_EQ(camera->pixelWidth(), 800);
  EXPECT_FLOAT_EQ(camera->aspect(), 800.0f / 600.0f);
  EXPECT_NEAR(camera->WorldToScreenPoint(Vector3(0, 0, 0)).x, 400.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // With no tagged camera present, an untagged one is still returned; a tagged one takes over even
  // though it was created later.
  Camera* plain = addCamera(Vector3(0), Vector3(0, 0, 1), "Untagged");
  EXPECT_EQ(Camera::main(), plain);
  Camera* tagged = addCamera(Vector3(0), Vector3(0, 0, 1));
  EXPECT_EQ(Camera::main(), tagged);
  tagged->setEnabled(false);
  EXPECT_EQ(Camera::main(), plain);
  tagged->setEnabled(true);
  plain->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), tagged);
  // Destruction takes effect when the frame ends, hence the frame before the check. The plain
  // camera is still inactive at that point, so no candidate is left and the result is null.
  Object::Destroy(tagged->gameObject());
  world.frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace rp
