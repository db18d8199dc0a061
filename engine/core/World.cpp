/*
 * Owns the game objects and runs their behaviours' callbacks. Switching an object goes through
 * refreshActivation, which passes the change down the tree; during a build the callbacks are held
 * until endBuild settles the objects. Start is queued by enable and run by runPendingStarts, and
 * the frame calls skip a behaviour until then. Removal has two steps: destroyNow runs the last
 * callbacks and marks the objects, and collectGarbage later empties their slots and frees them, so
 * pointers and index loops in use meanwhile still hold.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"

namespace rp {

World::World(Engine& engine) : engine_(engine) {}

World::~World() {
  destroyAll();
}

GameObject* World::create(std::string name, Transform* parent, bool asTemplate) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  auto transform = std::make_unique<Transform>();
  raw->transform_ = transform.get();
  // The lambda captures nothing, so + turns it into a plain function pointer. It names the
  // concrete type, which lets a component be copied through a Component reference.
  raw->attach(
      std::move(transform), +[](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<Transform>(static_cast<const Transform&>(c));
      });
  // A template starts switched off, so behaviours attached to it do not wake.
  raw->template_ = asTemplate;
  raw->activeSelf_ = !asTemplate;
  raw->activeInHierarchy_ = raw->activeSelf_;
  // Must equal the object's index in objects_: collectGarbage uses it to find the owning pointer
  // without a search.
  raw->worldSlot_ = objects_.size();
  objects_.push_back(std::move(object));
  // SetParent reports to onParentChanged, so an object created under an inactive parent becomes
  // inactive as well.
  if (parent != nullptr) raw->transform_->SetParent(parent, false);
  if (building()) builtObjects_.emplace_back(raw);
  return raw;
}

// On an active object outside a build, Awake and OnEnable run before this returns. Otherwise the
// behaviour is only tracked, and awaken wakes it once the object is active or the build ends.
void World::attach(GameObject& object, std::unique_ptr<Component> component, Component::Cloner cloner) {
  Component* raw = component.get();
  raw->gameObject_ = &object;
  raw->cloner_ = cloner;
  object.components_.push_back(std::move(component));
  auto* behaviour = dynamic_cast<Behaviour*>(raw);
  if (behaviour == nullptr) return;
  track(*behaviour);
  if (building() || !object.activeInHierarchy_) return;
  behaviour->awake_ = true;
  behaviour->Awake();
  // Awake may have disabled or destroyed the behaviour, switched its object off, or already
  // enabled it, so each is checked again.
  if (behaviour->enabled_ && !behaviour->enabledState_ && object.activeInHierarchy_ &&
      !behaviour->destroyed())
    enable(*behaviour);
}

// --- activation --------------------------------------------------------------------------------------

void World::enable(Behaviour& b) {
  // Set before OnEnable, so that a behaviour which disables itself in that callback is seen as
  // enabled and gets its OnDisable.
  b.enabledState_ = true;
  if (!b.started_) pendingStart_.emplace_back(&b);
  b.OnEnable();
}

void World::disable(Behaviour& b) {
  b.enabledState_ = false;
  b.OnDisable();
}

void World::awaken(GameObject& object) {
  // Index loop: Awake may add components to this object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (b == nullptr || b->destroyed()) continue;
    if (!object.activeInHierarchy_) return;  // a callback switched the object off again
    // awake_ is not reset, so switching an object off and on again repeats OnEnable but not Awake.
    if (!b->awake_) {
      b->awake_ = true;
      b->Awake();
    }
    if (b->enabled_ && !b->enabledState_ && object.activeInHierarchy_) enable(*b);
  }
}

// Brings an object's behaviours in line with its switches after a build held every call back.
void World::settle(GameObject& object) {
  if (object.destroyed_) return;
  if (!object.activeInHierarchy_) {
    // A kept object may have been on before the build, and its enabled behaviours get OnDisable
    // here. A new object has none enabled yet, so it gets no such call.
    deactivate(object);
    return;
  }
  awaken(object);
  // Catches a behaviour of a kept object that was enabled before the build and disabled during it:
  // setEnabled then changed only the flag.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (b != nullptr && b->enabledState_ && !b->enabled_) disable(*b);
  }
}

void World::deactivate(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (b == nullptr) continue;
    if (b->enabledState_) disable(*b);
    // Routines stop with the object, even those of a disabled behaviour, whereas setEnabled(false)
    // alone leaves them running. Coming after OnDisable, this also stops a routine started there.
    engine_.routines().stopAll(*b);
  }
}

// An object is active when its own switch and those of all its parents are on. If the result is
// unchanged, the children cannot change either and the walk ends. A child switched on under an
// inactive parent stays inactive until the parent is switched on, and then wakes with it.
void World::refreshActivation(GameObject& object) {
  Transform* parent = object.transform_->parent();
  const bool now = object.activeSelf_ && (parent == nullptr || parent->gameObject()->activeInHierarchy_);
  if (now == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = now;
  if (building()) {
    // Settled when the build ends, like the objects the build creates (a kept object may be switched).
    builtObjects_.emplace_back(&object);
  } else if (!object.destroyed_) {
    if (now) {
      awaken(object);
    } else {
      deactivate(object);
    }
  }
  // Copy: callbacks may reparent children.
  const std::vector<Transform*> children = object.transform_->children();
  for (Transform* child : children) refreshActivation(*child->gameObject());
}

void World::setActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active || object.destroyed_) return;
  object.activeSelf_ = active;
  refreshActivation(object);
}

void World::setEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  GameObject* object = b.gameObject();
  // During a build only the flag changes; queueing the object lets endBuild apply it through
  // settle.
  if (object != nullptr && building()) builtObjects_.emplace_back(object);
  if (object == nullptr || building() || !object->activeInHierarchy_ || b.destroyed()) return;
  if (enabled) {
    if (!b.awake_) {
      b.awake_ = true;
      b.Awake();
    }
    if (!b.enabledState_ && b.enabled_) enable(b);
  } else if (b.enabledState_) {
    disable(b);
  }
}

void World::onParentChanged(GameObject& object) {
  refreshActivation(object);
}

void World::beginBuild() {
  ++buildDepth_;
}

// Builds may nest: going from depth 2 to 1 does nothing, and going from 1 to 0 settles everything
// queued.
void World::endBuild() {
  if (--buildDepth_ > 0) return;
  std::vector<Ref<GameObject>> built;
  // Swapped out first, because callbacks may run another build that fills builtObjects_ again. An
  // object queued twice is harmless: awake_ and enabledState_ keep its callbacks from repeating.
  built.swap(builtObjects_);
  for (auto& ref : built) {
    if (ref) settle(*ref);
  }
}

// --- frame calls -------------------------------------------------------------------------------------

void World::runPendingStarts() {
  std::vector<Ref<Behaviour>> pending;
  // A behaviour enabled by one of these Start calls goes into the emptied queue and waits for the
  // next run. One that was enabled, disabled and enabled again may be queued twice; started_ lets
  // it start once.
  pending.swap(pendingStart_);
  for (auto& ref : pending) {
    Behaviour* b = ref.get();
    if (b == nullptr || b->started_ || b->destroyed()) continue;
    if (!b->enabledState_) continue;  // started when it is enabled again
    b->started_ = true;
    b->Start();
  }
}

template <auto Hook>
void World::callEach(std::size_t list) {
  // Index loop over the count at the start: behaviours added meanwhile are called from the next frame.
  const std::vector<Behaviour*>& behaviours = behaviours_[list];
  const std::size_t count = behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A null is the slot of a removed behaviour that has not been compacted yet. Each state is
    // read just before the call, so a behaviour disabled or destroyed by an earlier one is skipped
    // in the same pass.
    Behaviour* b = behaviours[i];
    if (b != nullptr && b->started_ && b->enabledState_ && !b->destroyed()) (b->*Hook)();
  }
}

void World::fixedUpdate() {
  callEach<&Behaviour::FixedUpdate>(kFixedUpdaters);
}

void World::update() {
  callEach<&Behaviour::Update>(kUpdaters);
}

void World::lateUpdate() {
  callEach<&Behaviour::LateUpdate>(kLateUpdaters);
}

// The object is checked before each behaviour, so a handler that switches it off or destroys it
// ends the round. Disabled behaviours are called too, as long as they have had Awake.
void World::SendToBehaviours(GameObject& object, const std::function<void(Behaviour&)>& fn) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy_ || object.destroyed_) return;
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (b != nullptr && !b->destroyed() && b->awake_) fn(*b);
  }
}

// Like SendToBehaviours, this reaches disabled behaviours that are awake. Those added by a handler
// are left out, since the count is taken first.
void World::broadcast(const std::function<void(Behaviour&)>& fn) {
  const std::vector<Behaviour*>& behaviours = behaviours_[kEveryBehaviour];
  const std::size_t count = behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours[i];
    if (b != nullptr && !b->destroyed() && b->awake_ && b->gameObject()->activeInHierarchy_) fn(*b);
  }
}

// --- copies ------------------------------------------------------------------------------------------

GameObject* World::cloneTree(const GameObject& original, Transform* parent, bool isRoot) {
  GameObject* copy = create(isRoot ? original.name() + "(Clone)" : original.name(), nullptr, false);
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  // The copy of a template is live; any other copy keeps the original's switch.
  copy->activeSelf_ = (isRoot && original.template_) ? true : original.activeSelf_;
  // Inactive for now, whatever its own switch says, so that refreshActivation later sees a change
  // and wakes it.
  copy->activeInHierarchy_ = false;
  Transform* t = copy->transform_;
  // Written straight to the fields: the new transform has no kept placement to drop, and SetParent
  // would trigger activation.
  t->localPosition_ = original.transform_->localPosition_;
  t->localRotation_ = original.transform_->localRotation_;
  t->localScale_ = original.transform_->localScale_;
  if (parent != nullptr) {
    t->parent_ = parent;
    parent->children_.push_back(t);
  }
  // Original to copy, for objects, transforms and components alike. instantiate uses the pairs to
  // redirect references, and copyOf looks them up.
  lastCopies_[&original] = copy;
  lastCopies_[original.transform_] = t;
  for (const auto& component : original.components_) {
    if (component.get() == original.transform_ || component->destroyed()) continue;
    std::unique_ptr<Component> clone = component->cloner_(*component);
    Component* raw = clone.get();
    raw->gameObject_ = copy;
    raw->cloner_ = component->cloner_;
    copy->components_.push_back(std::move(clone));
    // Tracked without Awake, unlike in attach: references still point at the original's parts at
    // this stage.
    if (auto* b = dynamic_cast<Behaviour*>(raw)) track(*b);
    lastCopies_[component.get()] = raw;
  }
  for (Transform* child : original.transform_->children_) {
    if (!child->gameObject()->destroyed_) cloneTree(*child->gameObject(), t, false);
  }
  return copy;
}

// Copies in a fixed order: clone the tree, redirect its references, place it, then wake it. Awake
// therefore sees a complete copy at its final position. Without a position or rotation the copy
// keeps the original's local values under the new parent.
GameObject* World::instantiate(const GameObject& original, const std::optional<Vector3>& position,
                               const std::optional<Quaternion>& rotation, Transform* parent) {
  if (original.destroyed_) {
    Debug::LogError("Instantiate: the original object has been destroyed");
    return nullptr;
  }
  lastCopies_.clear();
  GameObject* copy = nullptr;
  {
    RefRemapSession session;
    // Linked under the parent directly: SetParent would wake the copy before it stands where it
    // was asked to.
    copy = cloneTree(original, parent, true);
    // Pairs are handed over once the whole tree is cloned, so a reference to a part copied later
    // is covered too.
    for (const auto& [from, to] : lastCopies_) session.map(*from, *to);
    session.apply();
  }
  Transform* t = copy->transform_;
  if (position) t->setPosition(*position);
  if (rotation) t->setRotation(*rotation);
  // Wake the copy (unless a scene is being built, which wakes everything at its end).
  copy->activeInHierarchy_ = false;
  std::vector<GameObject*> tree;
  collectSubtree(*copy, tree);
  for (GameObject* o : tree) o->activeInHierarchy_ = false;
  // Waking may copy other trees (an Awake that attaches a hat); copyOf still answers for this one.
  auto copies = std::move(lastCopies_);
  // Under an inactive parent nothing changes here, and the copy sleeps until the parent is
  // switched on.
  refreshActivation(*copy);
  lastCopies_ = std::move(copies);
  return copy;
}

// Answers for the latest instantiate only; a component that was not part of it gives null. The
// cast holds because cloneTree pairs a component with a component.
Component* World::copyOf(const Component& original) const {
  auto found = lastCopies_.find(&original);
  return found == lastCopies_.end() ? nullptr : static_cast<Component*>(found->second);
}

// --- removal -----------------------------------------------------------------------------------------

void World::scheduleDestroy(Object* object, float delaySeconds) {
  if (object == nullptr) return;
  if (dynamic_cast<Transform*>(object) != nullptr) {
    Debug::LogWarning("Destroy: a transform cannot be removed on its own; remove its object");
    return;
  }
  // The due time is in game time: a delay of 2.5 at time 10 falls due at 12.5, and a negative
  // delay counts as 0. Even without a delay the object lives until processDestroys runs.
  pendingDestroy_.push_back({Ref<Object>(object), engine_.clock().time + std::max(0.0f, delaySeconds)});
}

void World::processDestroys() {
  const double now = engine_.clock().time;
  // OnDestroy may remove more objects; a few rounds settle it.
  for (int round = 0; round < 8; ++round) {
    std::vector<Object*> due;
    // Due targets leave the list before any callback runs, because OnDestroy may append to
    // pendingDestroy_ and upset a loop over it. A target already gone is dropped.
    auto keep = std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(), [&](PendingDestroy& p) {
      Object* target = p.target.get();
      if (target == nullptr) return true;
      if (p.due <= now) {
        due.push_back(target);
        return true;
      }
      return false;
    });
    pendingDestroy_.erase(keep, pendingDestroy_.end());
    if (due.empty()) break;
    // The same target may be listed twice, or go with its parent earlier in this loop; destroyNow
    // marks it without freeing it, so the second call finds destroyed_ set and returns.
    for (Object* target : due) {
      if (auto* object = dynamic_cast<GameObject*>(target)) {
        destroyNow(*object);
      } else if (auto* component = dynamic_cast<Component*>(target)) {
        destroyNow(*component);
      }
    }
  }
  collectGarbage();
}

// Lists a parent before its children.
void World::collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform_->children_) collectSubtree(*child->gameObject(), out);
}

// Works in passes over the whole tree: all OnDisable calls, then all OnDestroy calls, then the
// marks. A callback can therefore still reach the other objects of the tree. A behaviour that
// never had Awake gets no OnDestroy.
void World::destroyNow(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*> tree;
  collectSubtree(object, tree);
  for (GameObject* o : tree) {
    if (o->activeInHierarchy_) deactivate(*o);
  }
  for (GameObject* o : tree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
      if (b != nullptr && b->awake_ && !b->destroyed()) b->OnDestroy();
      // Repeated after deactivate, because OnDestroy may have started a routine.
      if (b != nullptr) engine_.routines().stopAll(*b);
    }
  }
  // Only the root is unlinked, so that a surviving parent keeps no pointer to it; links inside the
  // tree stay and are freed together.
  object.transform_->detachFromParent();
  for (GameObject* o : tree) {
    o->destroyed_ = true;
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) {
      if (c->destroyed_) continue;  // removed on its own earlier this frame
      c->destroyed_ = true;
      c->detachHandle();
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) removedBehaviours_.push_back(b);
    }
    o->detachHandle();
    removedObjects_.push_back(o);
  }
}

void World::destroyNow(Component& component) {
  if (component.destroyed_) return;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    if (b->enabledState_) disable(*b);
    engine_.routines().stopAll(*b);
    if (b->awake_) b->OnDestroy();
  }
  component.destroyed_ = true;
  component.detachHandle();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) removedBehaviours_.push_back(b);
  // The component stays in its object's list until collectGarbage, so loops over components_ keep
  // their indices.
  if (GameObject* owner = component.gameObject_) lostComponents_.push_back(owner);
}

// Joins the list of all behaviours and one for each frame hook set in frameHooks_, so a frame call
// visits only behaviours that have that hook. The remembered slot lets removal find the entry
// without a search.
void World::track(Behaviour& behaviour) {
  const auto join = [&](std::size_t list) {
    behaviour.worldSlots_[list] = behaviours_[list].size();
    behaviours_[list].push_back(&behaviour);
  };
  join(kEveryBehaviour);
  if (behaviour.frameHooks_ & Behaviour::kFixedUpdate) join(kFixedUpdaters);
  if (behaviour.frameHooks_ & Behaviour::kUpdate) join(kUpdaters);
  if (behaviour.frameHooks_ & Behaviour::kLateUpdate) join(kLateUpdaters);
}

// Touches only what was removed: the frame calls and searches skip the empty slots meanwhile.
void World::collectGarbage() {
  for (Behaviour* b : removedBehaviours_) {
    for (std::size_t list = 0; list < behaviours_.size(); ++list) {
      const std::size_t slot = b->worldSlots_[list];
      // worldSlots_ has an entry for lists the behaviour never joined, too; comparing the pointer
      // tells whether the slot is really its own.
      if (slot < behaviours_[list].size() && behaviours_[list][slot] == b) {
        behaviours_[list][slot] = nullptr;
        ++emptyBehaviourSlots_[list];
      }
    }
  }
  removedBehaviours_.clear();
  for (std::size_t list = 0; list < behaviours_.size(); ++list) {
    // Compacts once more than a quarter is empty: of 100 slots, 25 empty ones stay and 26 trigger
    // it. This spreads the cost of moving entries over many removals.
    if (emptyBehaviourSlots_[list] * 4 > behaviours_[list].size()) compactBehaviours(list);
  }
  for (GameObject* o : lostComponents_) {
    if (o->destroyed_) continue;  // goes whole below
    auto& cs = o->components_;
    // Erasing frees the components, so it must follow the loop above, which still reads the
    // removed behaviours.
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->destroyed(); }), cs.end());
  }
  lostComponents_.clear();
  // Objects are deleted last so that a component's destructor can still look at its object.
  std::vector<std::unique_ptr<GameObject>> dead;
  dead.reserve(removedObjects_.size());
  for (GameObject* o : removedObjects_) {
    // Takes ownership out and leaves a null slot. This has to happen before compactObjects, which
    // moves objects and changes their slots.
    dead.push_back(std::move(objects_[o->worldSlot_]));
    ++emptyObjectSlots_;
  }
  removedObjects_.clear();
  if (emptyObjectSlots_ * 4 > objects_.size()) compactObjects();
  dead.clear();
}

// Closing the gaps shifts later objects, so their slots are rewritten: in A, null, B the last
// moves from 2 to 1.
void World::compactObjects() {
  std::erase(objects_, nullptr);
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldSlot_ = i;
  emptyObjectSlots_ = 0;
}

// Must not run during callEach or broadcast on the same list: entries would shift under their
// index and some would be skipped.
void World::compactBehaviours(std::size_t list) {
  std::vector<Behaviour*>& behaviours = behaviours_[list];
  std::erase(behaviours, nullptr);
  for (std::size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->worldSlots_[list] = i;
  emptyBehaviourSlots_[list] = 0;
}

// Includes objects marked as destroyed but not yet collected.
std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objectCount());
  for (const auto& o : objects_) {
    if (o) out.push_back(o.get());
  }
  return out;
}

// The flag goes on the root because unloadScene looks only at roots, so calling this for a child
// keeps its whole tree.
void World::dontDestroyOnLoad(GameObject& object) {
  object.transform_->root()->gameObject()->dontDestroyOnLoad_ = true;
}

// Roots are gathered first, since callbacks in destroyNow may create objects and grow objects_.
// Children go with their root.
void World::unloadScene() {
  std::vector<GameObject*> roots;
  for (auto& object : objects_) {
    if (object && !object->destroyed_ && object->transform_->parent() == nullptr &&
        !object->dontDestroyOnLoad_)
      roots.push_back(object.get());
  }
  for (GameObject* root : roots) destroyNow(*root);
  // Drops scheduled removals whose target is gone; those of kept objects still fall due.
  pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                       [](const PendingDestroy& p) { return !p.target; }),
                        pendingDestroy_.end());
  collectGarbage();
}

// Unlike unloadScene, this also removes objects kept across loads, and it empties both waiting
// lists.
void World::destroyAll() {
  std::vector<GameObject*> roots;
  for (auto& object : objects_) {
    if (object && !object->destroyed_ && object->transform_->parent() == nullptr)
      roots.push_back(object.get());
  }
  for (GameObject* root : roots) destroyNow(*root);
  pendingDestroy_.clear();
  pendingStart_.clear();
  collectGarbage();
}

}  // namespace rp
