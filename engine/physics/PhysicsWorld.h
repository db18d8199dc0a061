#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace rp {

class Collider;
class Engine;
class Rigidbody;

// The engine's physics: owns the Bullet world, builds a Bullet object for every enabled collider and
// rigid body, steps it in fixed steps, reports contacts and answers queries. Game code uses it through
// Physics, LayerMask and the components.
//
// Colliders follow their objects' transforms: before every step (and before a query in a new phase of
// the frame) each collider's placement is read again. Contact callbacks run at the end of each fixed
// step: exits first, then enters, in the order the colliders were created.
class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr int kLayerCount = 32;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // After navigation, which moves agents in onAfterUpdate.
  int order() const override { return 100; }
  void onFixedStep(float dt) override;
  void onAfterUpdate(float dt) override;
  void onEndOfFrame() override;

  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);

  bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  bool sphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                  int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit);
  std::vector<Collider*> overlapSphere(const Vector3& center, float radius, int layerMask,
                                       QueryTriggerInteraction triggers);
  // Reads every collider's placement now (queries otherwise do so once per phase of the frame).
  void syncTransforms();

  Vector3 gravity() const;
  void setGravity(const Vector3& gravity);
  bool queriesHitTriggers() const;
  void setQueriesHitTriggers(bool hit);
  void ignoreLayerCollision(int a, int b, bool ignore);
  bool layerCollisionIgnored(int a, int b) const;

  int nameToLayer(std::string_view name) const;
  std::string layerToName(int layer) const;
  int defineLayer(std::string_view name);
  bool setLayerName(int layer, std::string_view name);

  // Colliders and rigid bodies known to the Bullet world.
  std::size_t objectCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rp
