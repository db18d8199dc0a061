/*
 * Checks two routes by which physics events reach a Behaviour: particles striking a collider, and
 * pointer presses cast through the main camera. Each run builds a fresh TestWorld, puts a Hits
 * counter beside a box collider and advances frames. The counters are then compared, so a missed
 * callback and a repeated one both fail.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

struct Hits : Behaviour {
  int particleHits = 0;
  int downs = 0;
  int ups = 0;
  void OnParticleCollision(GameObject&) override { ++particleHits; }
  void OnMouseDown() override { ++downs; }
  void OnMouseUp() override { ++ups; }
};

// The box reaches 1 unit from its position on each axis. Callers add a counter or change isTrigger
// on the returned object.
GameObject* SolidBox(const Vector3& position) {
  GameObject* box = GameObject::Create("box");
  box->transform()->setPosition(position);
  box->AddComponent<BoxCollider>()->size = Vector3(2.0f);
  return box;
}

TEST(PhysicsBridgesTest, ParticlesCollideWithRealCollidersAndWithTriggersOnlyWhenAsked) {
  struct Case {
    bool triggerWall;
    bool collidesWithTriggers;
    int hits;
  };
  for (const Case c : {Case{false, false, 3}, Case{true, false, 0}, Case{true, true, 3}}) {
    test::TestWorld world;
    world.engine().system<PhysicsWorld>();
    GameObject* wall = SolidBox(Vector3(0, 0, 5));
    wall->GetComponent<BoxCollider>()->isTrigger = c.triggerWall;
    auto* wallHits = wall->AddComponent<Hits>();
    auto* effect = GameObject::Create("spray")->AddComponent<ParticleSystem>();
    effect->Stop(true);  // it started on being added; this test emits by hand
    // The wall's near face is at z = 4, so at 20 units a second a particle arrives after about 0.2
    // s, well inside its 2 s life.
    effect->main.startSpeed = {20.0f, 20.0f};
    effect->main.startLifetime = {2.0f, 2.0f};
    effect->main.gravityModifier = 0.0f;
    effect->shape.type = ParticleSystem::ShapeType::Point;  // straight down +z
    effect->collision.enabled = true;
    effect->collision.killOnCollision = true;
    effect->collision.collidesWithTriggers = c.collidesWithTriggers;
    world.frames(1);
    effect->Emit(3);
    world.frames(30);
    EXPECT_EQ(wallHits->particleHits, c.hits) << c.triggerWall << c.collidesWithTriggers;
    // Particles that hit are killed by the collision. In the case without hits they fly on, so
    // their count says nothing about it.
    if (c.hits > 0) {
      EXPECT_EQ(effect->particleCount(), 0u);
    }
  }
}

TEST(PhysicsBridgesTest, APressOnAColliderReachesItThroughTheMainCamera) {
  test::TestWorld world;
  world.engine().system<PhysicsWorld>();
  GameObject* cam = GameObject::Create("camera");
  cam->setTag("MainCamera");
  Camera* camera = cam->AddComponent<Camera>();
  GameObject* target = SolidBox(Vector3(0, 0, 10));
  auto* hits = target->AddComponent<Hits>();
  world.frames(2);
  // Asking the camera for the pixel keeps the test independent of the screen size.
  const Vector3 screen = camera->WorldToScreenPoint(Vector3(0, 0, 10));
  Input& input = world.engine().system<Input>();
  input.injectPointer(TouchPhase::Began, screen.x, screen.y);
  world.frames(1);
  input.injectPointer(TouchPhase::Ended, screen.x, screen.y);
  world.frames(1);
  EXPECT_EQ(hits->downs, 1);
  EXPECT_EQ(hits->ups, 1);

  // Beside the box nothing is pressed.
  input.injectPointer(TouchPhase::Began, 2.0f, 2.0f);
  world.frames(2);
  EXPECT_EQ(hits->downs, 1);

  input.injectPointer(TouchPhase::Ended, 2.0f, 2.0f);
  world.frames(1);

  // Off the camera's event layers a press passes through.
  target->setLayer(5);
  // Clears bit 5 and leaves the other layers in the mask.
  camera->eventMask &= ~(1 << 5);
  input.injectPointer(TouchPhase::Began, screen.x, screen.y);
  world.frames(1);
  input.injectPointer(TouchPhase::Ended, screen.x, screen.y);
  world.frames(1);
  EXPECT_EQ(hits->downs, 1);
}

}  // namespace
}  // namespace rp
