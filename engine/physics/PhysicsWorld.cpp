#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsBridges.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace rp {

namespace {

constexpr float kMinDimension = 1e-4f;
constexpr float kBoxMargin = 0.04f;
// Bullet wants finite rays; nothing in a level is this far away.
constexpr float kLongestQuery = 1e5f;
// How far a dynamic body's object may stray from the simulated pose before it counts as moved by code.
constexpr float kMovedEpsilon = 1e-4f;
// Casts up to this long look up candidates by the box around them rather than along a ray.
constexpr float kShortCast = 4.0f;

btVector3 ToBt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
Vector3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
Quaternion ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool SameShapeSize(const ColliderShape& a, const ColliderShape& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case ColliderShape::Type::Box:
      return a.halfExtents == b.halfExtents;
    case ColliderShape::Type::Sphere:
      return a.radius == b.radius;
    case ColliderShape::Type::Capsule:
      return a.radius == b.radius && a.halfSegment == b.halfSegment && a.axis == b.axis;
  }
  return false;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.type) {
    case ColliderShape::Type::Box: {
      const Vector3 h = glm::max(s.halfExtents, Vector3(kMinDimension));
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // Bullet rounds a box's corners by its margin; keep thin boxes from turning inside out.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z})));
      return box;
    }
    case ColliderShape::Type::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, kMinDimension));
    case ColliderShape::Type::Capsule: {
      const float r = std::max(s.radius, kMinDimension);
      const float length = 2.0f * s.halfSegment;
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, length);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, length);
      return std::make_unique<btCapsuleShape>(r, length);
    }
  }
  return nullptr;
}

}  // namespace

// --- the Bullet side of one collider (or of a rigid body that has none) ----------------------------

struct Entry {
  std::uint64_t serial = 0;  // identity of this registration: a re-enabled collider is a new one
  std::uint64_t order = 0;   // the component's creation order, for stable results and callbacks
  Collider* collider = nullptr;
  Rigidbody* body = nullptr;      // the rigid body this entry simulates
  Rigidbody* attached = nullptr;  // the rigid body it belongs to (own object or a parent)
  Rigidbody* bareOf = nullptr;    // set on the stand-in entry of a rigid body with no collider
  GameObject* object = nullptr;
  Transform* parent = nullptr;  // the object's parent when the entry was filed
  std::size_t index = 0;
  // As built into Bullet; a change of any of these re-creates or re-files the Bullet object.
  int layer = 0;
  bool trigger = false;
  bool kinematic = false;
  bool built = false;
  ColliderShape shape;  // the placement Bullet has, in world space
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> btObject;
  Vector3 stepVelocity{0.0f};  // for the relative velocity of collisions
  bool warnedLayer = false;
  // What the placement was read from: an entry whose object has not moved and whose volume has not
  // changed needs no reading.
  std::uint32_t placementVersion = 0;
  Vector4 measures{0.0f};
  Vector3 center{0.0f};
  bool pendingRebuild = false;

  btRigidBody* rigid() const { return body ? static_cast<btRigidBody*>(btObject.get()) : nullptr; }
  bool dynamic() const { return body != nullptr && !kinematic; }
};

namespace {

Entry* EntryOf(const btCollisionObject* object) {
  return object ? static_cast<Entry*>(object->getUserPointer()) : nullptr;
}
Entry* EntryOf(const btBroadphaseProxy* proxy) {
  return EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

using LayerMatrix = std::array<std::uint32_t, PhysicsWorld::kLayerCount>;

// Which pairs may touch at all: both real colliders, not parts of one object tree or one rigid body,
// layers not ignoring each other, and something to report (a trigger) or to solve (a rigid body).
bool MayTouch(const Entry& a, const Entry& b, const LayerMatrix& ignored) {
  if (a.collider == nullptr || b.collider == nullptr) return false;
  if (a.object == b.object) return false;
  // A unit's reach volume and its own body (or blade) never meet each other.
  const Transform& ta = *a.object->transform();
  const Transform& tb = *b.object->transform();
  if (ta.IsChildOf(tb) || tb.IsChildOf(ta)) return false;
  if (a.attached != nullptr && a.attached == b.attached) return false;
  if ((ignored[static_cast<std::size_t>(a.layer)] >> b.layer) & 1u) return false;
  return a.trigger || b.trigger || a.attached != nullptr || b.attached != nullptr;
}

class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerMatrix& ignored) : ignored_(ignored) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Entry* a = EntryOf(p0);
    const Entry* b = EntryOf(p1);
    return a != nullptr && b != nullptr && MayTouch(*a, *b, ignored_);
  }

 private:
  const LayerMatrix& ignored_;
};

// Trigger pairs need only a yes or no, which the volumes' own geometry answers far cheaper than
// Bullet's contact generation; every other pair goes through Bullet's narrow phase.
class ContactDispatcher final : public btCollisionDispatcher {
 public:
  explicit ContactDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&ContactDispatcher::Near);
  }
  std::vector<std::pair<Entry*, Entry*>> triggerTouches;

 private:
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    Entry* a = EntryOf(pair.m_pProxy0);
    Entry* b = EntryOf(pair.m_pProxy1);
    if (a == nullptr || b == nullptr || !(a->trigger || b->trigger)) {
      defaultNearCallback(pair, dispatcher, info);
      return;
    }
    const btBroadphaseProxy* p0 = pair.m_pProxy0;
    const btBroadphaseProxy* p1 = pair.m_pProxy1;
    if (!TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax)) return;
    if (a->shape.overlaps(b->shape))
      static_cast<ContactDispatcher&>(dispatcher).triggerTouches.emplace_back(a, b);
  }
};

// Visits every entry whose box the broadphase finds along a ray (or a box swept along it).
template <class F>
class RayVisitor final : public btBroadphaseRayCallback {
 public:
  RayVisitor(const btVector3& from, const btVector3& to, F& visit) : visit_(visit) {
    btVector3 dir = to - from;
    const btScalar length = dir.length();
    dir /= length;
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0 ? 1u : 0u;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (Entry* e = EntryOf(proxy)) visit_(*e);
    return true;
  }

 private:
  F& visit_;
};

template <class F>
class BoxVisitor final : public btBroadphaseAabbCallback {
 public:
  explicit BoxVisitor(F& visit) : visit_(visit) {}
  bool process(const btBroadphaseProxy* proxy) override {
    if (Entry* e = EntryOf(proxy)) visit_(*e);
    return true;
  }

 private:
  F& visit_;
};

// A pair of entries in touch, the earlier-created one first.
struct Touch {
  std::uint64_t serialA = 0;
  std::uint64_t serialB = 0;
  std::uint64_t orderA = 0;
  std::uint64_t orderB = 0;
  bool trigger = false;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // toward A
  bool operator<(const Touch& o) const {
    return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
  }
  bool sameAs(const Touch& o) const { return serialA == o.serialA && serialB == o.serialB; }
};

bool ByCreation(const Touch& a, const Touch& b) {
  return a.orderA != b.orderA ? a.orderA < b.orderA : a.orderB < b.orderB;
}

}  // namespace

// --- the world ---------------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
  explicit Impl(Engine& e) : engine(e), filter(ignored) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    world.setForceUpdateAllAabbs(false);
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
  }
  ~Impl() {
    for (auto& e : entries) unfile(*e);
    entries.clear();
  }

  Engine& engine;
  btDefaultCollisionConfiguration config;
  ContactDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerMatrix ignored{};
  PairFilter filter;

  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<const Collider*, Entry*> byCollider;
  std::unordered_map<std::uint64_t, Entry*> bySerial;
  std::unordered_map<const Rigidbody*, Entry*> bare;
  // By creation order: the stand-ins made for them join Bullet in the same order every run.
  std::map<std::uint64_t, const Rigidbody*> bodies;
  std::vector<Entry*> unbuilt;
  std::vector<Touch> touching;  // sorted by serials
  std::uint64_t nextSerial = 1;
  // Entries (by serial) whose rigid body may have changed, and bodies (by creation id) whose simulating
  // collider may have; the rest keep what they had.
  std::vector<std::uint64_t> looseEntries;
  std::vector<std::uint64_t> looseBodies;
  std::unordered_map<const Rigidbody*, Entry*> primaryOf;  // the collider each body simulates with
  bool refileAll = false;

  // Queries re-read placements once per phase of the frame; the phase changes with the frame count
  // and with `epoch`, which moves after every step, after Update and at the end of the frame.
  std::uint64_t epoch = 1;
  std::uint64_t syncedEpoch = 0;
  std::uint64_t syncedFrame = ~std::uint64_t(0);

  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool gravityChanged = false;
  bool queriesHitTriggers = true;
  std::array<std::string, kLayerCount> layerNames;

  // --- registration ---------------------------------------------------------------------------------

  Entry& newEntry() {
    auto e = std::make_unique<Entry>();
    e->serial = nextSerial++;
    e->index = entries.size();
    Entry* raw = e.get();
    entries.push_back(std::move(e));
    bySerial[raw->serial] = raw;
    unbuilt.push_back(raw);
    return *raw;
  }

  void dropEntry(Entry& e) {
    unfile(e);
    const std::uint64_t serial = e.serial;
    touching.erase(
        std::remove_if(touching.begin(), touching.end(),
                       [serial](const Touch& t) { return t.serialA == serial || t.serialB == serial; }),
        touching.end());
    unbuilt.erase(std::remove(unbuilt.begin(), unbuilt.end(), &e), unbuilt.end());
    bySerial.erase(serial);
    const std::size_t index = e.index;
    if (index + 1 != entries.size()) {
      entries[index] = std::move(entries.back());
      entries[index]->index = index;
    }
    entries.pop_back();
  }

  // --- Bullet objects ------------------------------------------------------------------------------

  void unfile(Entry& e) {
    if (!e.built || !e.btObject) return;
    if (btRigidBody* rb = btRigidBody::upcast(e.btObject.get())) {
      world.removeRigidBody(rb);
    } else {
      world.removeCollisionObject(e.btObject.get());
    }
    e.built = false;
  }

  void file(Entry& e) {
    e.parent = e.object->transform()->parent();
    if (btRigidBody* rb = btRigidBody::upcast(e.btObject.get())) {
      world.addRigidBody(rb, 1, -1);
      if (!e.kinematic && e.body != nullptr && !e.body->useGravity) rb->setGravity(btVector3(0, 0, 0));
    } else {
      world.addCollisionObject(e.btObject.get(), 1, -1);
    }
    e.built = true;
  }

  int layerOf(Entry& e) const {
    const int layer = e.object->layer();
    if (layer >= 0 && layer < kLayerCount) return layer;
    if (!e.warnedLayer) {
      e.warnedLayer = true;
      Debug::LogWarning("physics: object '" + e.object->name() + "' has layer " + std::to_string(layer) +
                        ", which does not exist; it is treated as layer 0");
    }
    return 0;
  }

  btTransform poseOf(const ColliderShape& s) const { return btTransform(ToBt(s.rotation), ToBt(s.center)); }

  // (Re)creates the Bullet object of an entry from its collider, rigid body and placement.
  void build(Entry& e, const ColliderShape& shape) {
    unfile(e);
    e.shape = shape;
    e.layer = e.collider ? layerOf(e) : 0;
    e.trigger = e.collider && e.collider->isTrigger;
    e.kinematic = e.body && e.body->isKinematic;
    e.btShape = e.collider ? MakeShape(shape) : std::make_unique<btSphereShape>(0.05f);
    const btTransform pose = poseOf(shape);
    if (e.body != nullptr) {
      const float mass = e.kinematic ? 0.0f : massOf(*e.body);
      btVector3 inertia(0, 0, 0);
      if (mass > 0.0f) e.btShape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.btShape.get(), inertia);
      info.m_startWorldTransform = pose;
      auto rb = std::make_unique<btRigidBody>(info);
      if (e.kinematic)
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      if (!e.kinematic) {
        rb->setLinearVelocity(ToBt(e.body->velocity_));
        rb->setAngularVelocity(ToBt(e.body->angularVelocity_));
        applyBodySettings(e, *rb);
      }
      e.btObject = std::move(rb);
    } else {
      e.btObject = std::make_unique<btCollisionObject>();
      e.btObject->setCollisionShape(e.btShape.get());
      e.btObject->setWorldTransform(pose);
      e.btObject->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    if (e.trigger) {
      e.btObject->setCollisionFlags(e.btObject->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    // No rigid body sleeps: units walk into resting volumes and must still be seen. Volumes without one
    // are marked asleep so that Bullet does not work out their boxes again every step: they are placed
    // by the sync when they move, and the pairs they are in go through the broadphase all the same
    // (triggers are tested here, and a solid pair with no rigid body has nothing to solve).
    e.btObject->setActivationState(e.body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    e.btObject->setUserPointer(&e);
    file(e);
  }

  static float massOf(Rigidbody& body) {
    if (body.mass > 0.0f && std::isfinite(body.mass)) return body.mass;
    Debug::LogWarning("Rigidbody: mass must be above 0; using 1");
    body.mass = 1.0f;
    return 1.0f;
  }

  void applyBodySettings(Entry& e, btRigidBody& rb) {
    Rigidbody& body = *e.body;
    rb.setDamping(std::clamp(body.drag, 0.0f, 1.0f), std::clamp(body.angularDrag, 0.0f, 1.0f));
    rb.setAngularFactor(body.freezeRotation ? 0.0f : 1.0f);
    if (body.useGravity) {
      rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(ToBt(gravity));
    } else {
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(btVector3(0, 0, 0));
    }
    if (!body.continuousCollision || e.collider == nullptr) {
      rb.setCcdMotionThreshold(0.0f);
      return;
    }
    // Sweep whenever a step moves the body by more than half its thickness.
    Vector3 min;
    Vector3 max;
    e.shape.aabb(min, max);
    const Vector3 size = max - min;
    const float thickness = std::max(kMinDimension, std::min({size.x, size.y, size.z}));
    rb.setCcdMotionThreshold(0.5f * thickness);
    rb.setCcdSweptSphereRadius(0.4f * thickness);
  }

  // --- reading the scene ----------------------------------------------------------------------------

  bool attachmentsDirty() const { return !looseEntries.empty() || !looseBodies.empty(); }

  // Every collider in the tree of `object` may belong to another rigid body now.
  void loosenTree(const GameObject& object) {
    for (const auto& c : object.components()) {
      auto* collider = dynamic_cast<Collider*>(c.get());
      if (collider == nullptr) continue;
      if (auto found = byCollider.find(collider); found != byCollider.end())
        looseEntries.push_back(found->second->serial);
    }
    for (const Transform* child : object.transform()->children()) loosenTree(*child->gameObject());
  }

  // The first registered collider on the body's own object.
  Entry* firstCollider(const Rigidbody& body) const {
    for (const auto& c : body.gameObject()->components()) {
      auto* collider = dynamic_cast<Collider*>(c.get());
      if (collider == nullptr || collider->destroyed()) continue;
      if (auto found = byCollider.find(collider); found != byCollider.end()) return found->second;
    }
    return nullptr;
  }

  // Which rigid body each loose collider belongs to and which collider each loose rigid body simulates
  // with. Entries whose part changed are built again in the order of the entry list.
  void resolveAttachments() {
    std::vector<Entry*> changed;
    const auto mark = [&changed](Entry& e) {
      if (e.pendingRebuild) return;
      e.pendingRebuild = true;
      changed.push_back(&e);
    };
    std::vector<std::uint64_t> loose;
    loose.swap(looseEntries);
    for (std::uint64_t serial : loose) {
      Entry* e = find(serial);
      if (e == nullptr || e->collider == nullptr) continue;
      Rigidbody* attached = findAttached(*e->collider);
      if (attached == e->attached) continue;
      if (e->attached != nullptr) looseBodies.push_back(e->attached->instanceId());
      if (attached != nullptr) looseBodies.push_back(attached->instanceId());
      e->attached = attached;
      mark(*e);
    }
    std::vector<std::uint64_t> ids;
    ids.swap(looseBodies);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (std::uint64_t id : ids) {
      auto found = bodies.find(id);
      if (found == bodies.end()) continue;
      auto* body = const_cast<Rigidbody*>(found->second);
      Entry* candidate = firstCollider(*body);
      // A second rigid body on one object simulates nothing of its own.
      Entry* now = (candidate != nullptr && candidate->attached == body) ? candidate : nullptr;
      auto p = primaryOf.find(body);
      Entry* before = p == primaryOf.end() ? nullptr : p->second;
      if (now != before) {
        if (before != nullptr) {
          before->body = nullptr;
          mark(*before);
        }
        if (now != nullptr) {
          now->body = body;
          mark(*now);
          primaryOf[body] = now;
        } else {
          primaryOf.erase(body);
        }
      }
      standIn(*body, candidate == nullptr);
    }
    std::sort(changed.begin(), changed.end(),
              [](const Entry* a, const Entry* b) { return a->index < b->index; });
    for (Entry* e : changed) {
      e->pendingRebuild = false;
      if (e->built) build(*e, e->collider->worldShape());
    }
  }

  // A rigid body with no collider of its own is simulated by a small stand-in.
  void standIn(Rigidbody& body, bool needed) {
    auto b = bare.find(&body);
    if (needed && b == bare.end()) {
      Entry& e = newEntry();
      e.order = body.instanceId();
      e.body = &body;
      e.attached = &body;
      e.bareOf = &body;
      e.object = body.gameObject();
      bare[&body] = &e;
    } else if (!needed && b != bare.end()) {
      Entry* e = b->second;
      bare.erase(b);
      dropEntry(*e);
    }
  }

  Rigidbody* findAttached(const Collider& collider) const {
    for (Transform* t = collider.transform(); t != nullptr; t = t->parent()) {
      for (const auto& c : t->gameObject()->components()) {
        auto* body = dynamic_cast<Rigidbody*>(c.get());
        if (body != nullptr && bodies.count(body->instanceId()) > 0) return body;
      }
    }
    return nullptr;
  }

  ColliderShape bareShape(const Entry& e) const {
    ColliderShape s;
    s.type = ColliderShape::Type::Sphere;
    s.center = e.object->transform()->position();
    s.rotation = e.object->transform()->rotation();
    s.radius = 0.05f;
    return s;
  }

  ColliderShape currentShape(const Entry& e) const {
    return e.collider ? e.collider->worldShape() : bareShape(e);
  }

  // Remembers what the placement was read from.
  static void noteRead(Entry& e) {
    if (e.collider == nullptr) return;
    e.placementVersion = e.object->transform()->placementVersion();
    e.measures = e.collider->measures();
    e.center = e.collider->center;
  }

  static bool unchangedSinceRead(const Entry& e) {
    return e.collider != nullptr && e.placementVersion == e.object->transform()->placementVersion() &&
           e.measures == e.collider->measures() && e.center == e.collider->center;
  }

  void syncEntry(Entry& e) {
    if (!e.built) {
      build(e, currentShape(e));
      noteRead(e);
      return;
    }
    if (e.object->transform()->parent() != e.parent) {
      // Pairs are chosen by the object tree and the rigid body above: both may have changed.
      loosenTree(*e.object);
      unfile(e);
      file(e);
    }
    const bool refile = e.collider && (layerOf(e) != e.layer || e.collider->isTrigger != e.trigger);
    if (refile || (e.body && e.body->isKinematic != e.kinematic)) {
      build(e, currentShape(e));
      noteRead(e);
      return;
    }
    // Dynamic bodies are read every time: their settings are applied on each sync.
    if (!e.dynamic() && unchangedSinceRead(e)) return;
    const ColliderShape shape = currentShape(e);
    noteRead(e);
    if (e.collider && !SameShapeSize(shape, e.shape)) resize(e, shape);
    if (e.dynamic()) {
      syncDynamic(e, shape);
    } else if (shape.center != e.shape.center || shape.rotation != e.shape.rotation) {
      e.shape = shape;
      e.btObject->setWorldTransform(poseOf(shape));
      world.updateSingleAabb(e.btObject.get());
    }
  }

  void resize(Entry& e, const ColliderShape& shape) {
    auto fresh = MakeShape(shape);
    e.btObject->setCollisionShape(fresh.get());
    if (btRigidBody* rb = e.rigid(); rb != nullptr && !e.kinematic) {
      btVector3 inertia(0, 0, 0);
      const float mass = massOf(*e.body);
      fresh->calculateLocalInertia(mass, inertia);
      rb->setMassProps(mass, inertia);
      rb->updateInertiaTensor();
    }
    e.btShape = std::move(fresh);
    e.shape.halfExtents = shape.halfExtents;
    e.shape.radius = shape.radius;
    e.shape.halfSegment = shape.halfSegment;
    e.shape.axis = shape.axis;
    if (e.btObject->getBroadphaseHandle() != nullptr) {
      world.getPairCache()->cleanProxyFromPairs(e.btObject->getBroadphaseHandle(), &dispatcher);
    }
    world.updateSingleAabb(e.btObject.get());
  }

  // A dynamic body keeps its simulated pose unless code moved its object since the last write-back.
  void syncDynamic(Entry& e, const ColliderShape& shape) {
    btRigidBody& rb = *e.rigid();
    const bool moved = glm::length(shape.center - e.shape.center) > kMovedEpsilon ||
                       std::abs(glm::dot(shape.rotation, e.shape.rotation)) < 1.0f - 1e-7f;
    if (moved) {
      e.shape.center = shape.center;
      e.shape.rotation = shape.rotation;
      rb.setWorldTransform(poseOf(shape));
      rb.setInterpolationWorldTransform(poseOf(shape));
      world.updateSingleAabb(&rb);
    }
    Rigidbody& body = *e.body;
    const float mass = massOf(body);
    if (rb.getInvMass() <= 0.0f || std::abs(1.0f / rb.getInvMass() - mass) > 1e-6f * mass) {
      btVector3 inertia(0, 0, 0);
      e.btShape->calculateLocalInertia(mass, inertia);
      rb.setMassProps(mass, inertia);
      rb.updateInertiaTensor();
    }
    applyBodySettings(e, rb);
  }

  void sync(bool full) {
    if (refileAll) {
      refileAll = false;
      for (auto& e : entries) {
        if (e->built) {
          unfile(*e);
          file(*e);
        }
      }
    }
    if (attachmentsDirty()) resolveAttachments();
    if (full) {
      for (auto& e : entries) syncEntry(*e);
    } else {
      for (Entry* e : unbuilt) syncEntry(*e);
    }
    unbuilt.clear();
  }

  // Before a query: a full read once per phase of the frame, else only what was added since.
  void prepareQuery() {
    const std::uint64_t frame = engine.clock().frameCount;
    const bool full = syncedEpoch != epoch || syncedFrame != frame;
    if (full || !unbuilt.empty() || attachmentsDirty() || refileAll) sync(full);
    syncedEpoch = epoch;
    syncedFrame = frame;
  }

  // --- stepping -------------------------------------------------------------------------------------

  void beforeStep() {
    if (gravityChanged) {
      gravityChanged = false;
      world.setGravity(ToBt(gravity));
    }
    for (auto& owned : entries) {
      Entry& e = *owned;
      if (!e.dynamic()) continue;
      btRigidBody& rb = *e.rigid();
      Rigidbody& body = *e.body;
      if (body.velocitySet_) rb.setLinearVelocity(ToBt(body.velocity_));
      if (body.angularVelocitySet_) rb.setAngularVelocity(ToBt(body.angularVelocity_));
      body.velocitySet_ = false;
      body.angularVelocitySet_ = false;
      if (body.pendingVelocityChange_ != Vector3(0.0f)) {
        rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(body.pendingVelocityChange_));
        body.pendingVelocityChange_ = Vector3(0.0f);
      }
      e.stepVelocity = ToGlm(rb.getLinearVelocity());
    }
  }

  void afterStep() {
    for (auto& owned : entries) {
      Entry& e = *owned;
      if (e.body == nullptr) continue;
      btRigidBody& rb = *e.rigid();
      if (e.kinematic) {
        e.stepVelocity = ToGlm(rb.getLinearVelocity());
        e.body->velocity_ = e.stepVelocity;
        e.body->angularVelocity_ = ToGlm(rb.getAngularVelocity());
        continue;
      }
      writeBack(e, rb);
    }
  }

  void writeBack(Entry& e, btRigidBody& rb) {
    const btTransform& pose = rb.getWorldTransform();
    const Vector3 c = ToGlm(pose.getOrigin());
    const Quaternion q = glm::normalize(ToGlm(pose.getRotation()));
    Transform* t = e.object->transform();
    if (q != e.shape.rotation) t->setRotation(q);
    const Vector3 offset = e.collider ? q * (t->lossyScale() * e.collider->center) : Vector3(0.0f);
    t->setPosition(c - offset);
    e.shape.center = c;
    e.shape.rotation = q;
    e.body->velocity_ = ToGlm(rb.getLinearVelocity());
    e.body->angularVelocity_ = ToGlm(rb.getAngularVelocity());
  }

  static Touch MakeTouch(Entry* a, Entry* b, Vector3 point, Vector3 normal) {
    if (b->order < a->order) {
      std::swap(a, b);
      normal = -normal;
    }
    Touch t;
    t.serialA = a->serial;
    t.serialB = b->serial;
    t.orderA = a->order;
    t.orderB = b->order;
    t.trigger = a->trigger || b->trigger;
    t.point = point;
    t.normal = normal;
    return t;
  }

  // Every pair whose volumes overlap in the step's collision pass.
  std::vector<Touch> collectTouches() {
    std::vector<Touch> now;
    const int count = dispatcher.getNumManifolds();
    now.reserve(static_cast<std::size_t>(count) + dispatcher.triggerTouches.size());
    for (const auto& [a, b] : dispatcher.triggerTouches)
      now.push_back(MakeTouch(a, b, Vector3(0.0f), Vector3(0.0f)));
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btManifoldPoint* first = nullptr;
      for (int p = 0; p < m->getNumContacts(); ++p) {
        if (m->getContactPoint(p).getDistance() <= 0.0f) {
          first = &m->getContactPoint(p);
          break;
        }
      }
      if (first == nullptr) continue;
      Entry* a = EntryOf(m->getBody0());
      Entry* b = EntryOf(m->getBody1());
      if (a == nullptr || b == nullptr || a->collider == nullptr || b->collider == nullptr) continue;
      const Vector3 point =
          (ToGlm(first->getPositionWorldOnA()) + ToGlm(first->getPositionWorldOnB())) * 0.5f;
      now.push_back(
          MakeTouch(a, b, point, ToGlm(first->m_normalWorldOnB)));  // the normal points toward body 0
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.sameAs(y); }),
              now.end());
    return now;
  }

  Entry* find(std::uint64_t serial) const {
    auto found = bySerial.find(serial);
    return found == bySerial.end() ? nullptr : found->second;
  }

  // The objects whose behaviours hear about a collider's contacts: its own, and its rigid body's.
  template <class F>
  static void Notify(const Entry& e, F&& call) {
    // A callback may switch this collider off (a unit that dies of the contact), which drops its entry:
    // read what is needed first.
    GameObject* object = e.object;
    GameObject* body = e.attached != nullptr ? e.attached->gameObject() : nullptr;
    World::SendToBehaviours(*object, call);
    if (body != nullptr && body != object) World::SendToBehaviours(*body, call);
  }

  void sendTrigger(const Touch& t, bool enter) {
    for (int side = 0; side < 2; ++side) {
      Entry* self = find(side == 0 ? t.serialA : t.serialB);
      Entry* other = find(side == 0 ? t.serialB : t.serialA);
      if (self == nullptr || other == nullptr) return;  // dropped by an earlier callback
      Collider& otherCollider = *other->collider;
      if (enter) {
        Notify(*self, [&otherCollider](Behaviour& b) { b.OnTriggerEnter(otherCollider); });
      } else {
        Notify(*self, [&otherCollider](Behaviour& b) { b.OnTriggerExit(otherCollider); });
      }
    }
  }

  void sendCollision(const Touch& t) {
    for (int side = 0; side < 2; ++side) {
      Entry* self = find(side == 0 ? t.serialA : t.serialB);
      Entry* other = find(side == 0 ? t.serialB : t.serialA);
      if (self == nullptr || other == nullptr) return;
      Collision c;
      c.gameObject = other->object;
      c.collider = other->collider;
      c.rigidbody = other->attached;
      c.transform = other->object->transform();
      c.point = t.point;
      c.normal = side == 0 ? t.normal : -t.normal;
      c.relativeVelocity = velocityOf(*other) - velocityOf(*self);
      Notify(*self, [&c](Behaviour& b) { b.OnCollisionEnter(c); });
    }
  }

  Vector3 velocityOf(const Entry& e) const {
    if (e.body != nullptr) return e.stepVelocity;
    if (e.attached != nullptr) return e.attached->velocity();
    return Vector3(0.0f);
  }

  void dispatchContacts() {
    std::vector<Touch> now = collectTouches();
    std::vector<Touch> exits;
    std::vector<Touch> enters;
    std::set_difference(touching.begin(), touching.end(), now.begin(), now.end(), std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(), std::back_inserter(enters));
    touching = std::move(now);
    std::sort(exits.begin(), exits.end(), ByCreation);
    std::sort(enters.begin(), enters.end(), ByCreation);
    for (const Touch& t : exits) {
      if (t.trigger) sendTrigger(t, false);
    }
    for (const Touch& t : enters) {
      if (t.trigger) {
        sendTrigger(t, true);
      } else {
        sendCollision(t);
      }
    }
  }

  void step(float dt) {
    sync(true);
    beforeStep();
    dispatcher.triggerTouches.clear();
    world.stepSimulation(dt, 0);
    afterStep();
    syncedEpoch = epoch;
    syncedFrame = engine.clock().frameCount;
    dispatchContacts();
    ++epoch;
  }

  // --- queries --------------------------------------------------------------------------------------

  bool accepts(const Entry& e, int layerMask, QueryTriggerInteraction triggers) const {
    if (e.collider == nullptr || !e.built) return false;
    if (((static_cast<std::uint32_t>(layerMask) >> e.layer) & 1u) == 0) return false;
    if (!e.trigger) return true;
    if (triggers == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers;
    return triggers == QueryTriggerInteraction::Collide;
  }

  // Casts along a ray: `test` answers one entry's distance; the nearest (earliest created on ties) wins.
  template <class Test>
  bool cast(const Vector3& origin, const Vector3& direction, float maxDistance, float grow, int layerMask,
            QueryTriggerInteraction triggers, RaycastHit* hit, Test&& test) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f) {
      Debug::LogWarning(
          "physics: a cast with a non-finite origin or direction, or a negative length, hits nothing");
      return false;
    }
    const float length = glm::length(direction);
    if (length < 1e-8f) return false;
    const Vector3 dir = direction / length;
    const float maxT = std::min(maxDistance, kLongestQuery);
    prepareQuery();
    const Entry* best = nullptr;
    RaycastHit found;
    auto visit = [&](Entry& e) {
      if (!accepts(e, layerMask, triggers)) return;
      RaycastHit h;
      if (!test(e, dir, maxT, h)) return;
      if (best == nullptr || h.distance < found.distance ||
          (h.distance == found.distance && e.order < best->order)) {
        best = &e;
        found = h;
      }
    };
    const Vector3 end = origin + dir * maxT;
    if (maxT <= kShortCast) {
      // A projectile's step: the box around the swept sphere is small, and a box query is cheaper.
      BoxVisitor<decltype(visit)> visitor(visit);
      broadphase.aabbTest(ToBt(glm::min(origin, end) - Vector3(grow)),
                          ToBt(glm::max(origin, end) + Vector3(grow)), visitor);
    } else {
      const btVector3 from = ToBt(origin);
      const btVector3 to = ToBt(end);
      RayVisitor<decltype(visit)> visitor(from, to, visit);
      broadphase.rayTest(from, to, visitor, btVector3(-grow, -grow, -grow), btVector3(grow, grow, grow));
    }
    if (best == nullptr) return false;
    if (hit != nullptr) {
      *hit = found;
      hit->collider = best->collider;
      hit->transform = best->object->transform();
      hit->rigidbody = best->attached;
    }
    return true;
  }
};

// --- the public face ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  // Particle collisions and pointer presses on colliders go through physics from now on.
  engine.system<PhysicsBridges>();
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::onFixedStep(float dt) {
  impl_->step(dt);
}

void PhysicsWorld::onAfterUpdate(float) {
  ++impl_->epoch;
}

void PhysicsWorld::onEndOfFrame() {
  ++impl_->epoch;
}

void PhysicsWorld::add(Collider& collider) {
  if (impl_->byCollider.count(&collider) > 0) return;
  Entry& e = impl_->newEntry();
  e.collider = &collider;
  e.object = collider.gameObject();
  e.order = collider.instanceId();
  impl_->byCollider[&collider] = &e;
  impl_->looseEntries.push_back(e.serial);
}

void PhysicsWorld::remove(Collider& collider) {
  auto found = impl_->byCollider.find(&collider);
  if (found == impl_->byCollider.end()) return;
  Entry* e = found->second;
  impl_->byCollider.erase(found);
  if (e->body != nullptr) {
    // Its rigid body simulates with another collider now, or with a stand-in.
    impl_->looseBodies.push_back(e->body->instanceId());
    impl_->primaryOf.erase(e->body);
  }
  impl_->dropEntry(*e);
}

void PhysicsWorld::add(Rigidbody& body) {
  if (!impl_->bodies.emplace(body.instanceId(), &body).second) return;
  impl_->looseBodies.push_back(body.instanceId());
  impl_->loosenTree(*body.gameObject());
}

void PhysicsWorld::remove(Rigidbody& body) {
  if (impl_->bodies.erase(body.instanceId()) == 0) return;
  // No entry may keep pointing at a body that can be freed before the next step.
  for (auto& e : impl_->entries) {
    if (e->attached == &body) {
      e->attached = nullptr;
      impl_->looseEntries.push_back(e->serial);  // a rigid body further up may take it
    }
    if (e->body == &body && e->collider != nullptr) {
      e->body = nullptr;
      if (e->built) impl_->build(*e, e->collider->worldShape());
    }
  }
  impl_->primaryOf.erase(&body);
  impl_->standIn(body, false);
}

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
  return impl_->cast(origin, direction, maxDistance, 0.0f, layerMask, triggers, hit,
                     [&](const Entry& e, const Vector3& dir, float maxT, RaycastHit& h) {
                       if (!e.shape.raycast(origin, dir, maxT, h.distance, h.normal)) return false;
                       h.point = origin + dir * h.distance;
                       return true;
                     });
}

bool PhysicsWorld::sphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                              RaycastHit* hit) {
  if (!(radius >= 0.0f) || !std::isfinite(radius)) {
    Debug::LogWarning("physics: a sphere cast needs a radius of 0 or more; it hits nothing");
    return false;
  }
  return impl_->cast(origin, direction, maxDistance, radius, layerMask, triggers, hit,
                     [&](const Entry& e, const Vector3& dir, float maxT, RaycastHit& h) {
                       return e.shape.sphereCast(origin, radius, dir, maxT, h.distance, h.point, h.normal);
                     });
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) {
    Debug::LogWarning("physics: an overlap sphere needs a finite centre and a radius of 0 or more");
    return out;
  }
  impl_->prepareQuery();
  std::vector<const Entry*> found;
  auto visit = [&](Entry& e) {
    if (impl_->accepts(e, layerMask, triggers) && e.shape.overlapsSphere(center, radius)) found.push_back(&e);
  };
  BoxVisitor<decltype(visit)> visitor(visit);
  impl_->broadphase.aabbTest(ToBt(center - Vector3(radius)), ToBt(center + Vector3(radius)), visitor);
  std::sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
  out.reserve(found.size());
  for (const Entry* e : found) out.push_back(e->collider);
  return out;
}

void PhysicsWorld::syncTransforms() {
  impl_->sync(true);
  impl_->syncedEpoch = impl_->epoch;
  impl_->syncedFrame = impl_->engine.clock().frameCount;
}

Vector3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::setGravity(const Vector3& gravity) {
  if (!Finite(gravity)) {
    Debug::LogWarning("physics: gravity must be finite; it stays as it was");
    return;
  }
  impl_->gravity = gravity;
  impl_->gravityChanged = true;
}

bool PhysicsWorld::queriesHitTriggers() const {
  return impl_->queriesHitTriggers;
}
void PhysicsWorld::setQueriesHitTriggers(bool hit) {
  impl_->queriesHitTriggers = hit;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Debug::LogWarning("physics: IgnoreLayerCollision needs layers 0 to 31, got " + std::to_string(a) +
                      " and " + std::to_string(b));
    return;
  }
  const auto set = [ignore](std::uint32_t& row, int bit) {
    row = ignore ? (row | (1u << bit)) : (row & ~(1u << bit));
  };
  set(impl_->ignored[static_cast<std::size_t>(a)], b);
  set(impl_->ignored[static_cast<std::size_t>(b)], a);
  impl_->refileAll = true;
}

bool PhysicsWorld::layerCollisionIgnored(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return ((impl_->ignored[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
}

int PhysicsWorld::nameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (impl_->layerNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string PhysicsWorld::layerToName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return impl_->layerNames[static_cast<std::size_t>(layer)];
}

int PhysicsWorld::defineLayer(std::string_view name) {
  if (name.empty()) {
    Debug::LogWarning("LayerMask: a layer needs a name");
    return -1;
  }
  if (const int existing = nameToLayer(name); existing >= 0) return existing;
  // Layers below 8 belong to the engine, as on the platform the game was designed for.
  for (int i = 8; i < kLayerCount; ++i) {
    if (impl_->layerNames[static_cast<std::size_t>(i)].empty()) {
      impl_->layerNames[static_cast<std::size_t>(i)] = std::string(name);
      return i;
    }
  }
  Debug::LogWarning("LayerMask: no free layer for '" + std::string(name) + "'");
  return -1;
}

bool PhysicsWorld::setLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount) {
    Debug::LogWarning("LayerMask: layer " + std::to_string(layer) + " does not exist");
    return false;
  }
  const int existing = nameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Debug::LogWarning("LayerMask: '" + std::string(name) + "' already names layer " +
                      std::to_string(existing));
    return false;
  }
  impl_->layerNames[static_cast<std::size_t>(layer)] = std::string(name);
  return true;
}

std::size_t PhysicsWorld::objectCount() const {
  return impl_->entries.size();
}

}  // namespace rp
