#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rp {

class Engine;

// Every object of the running app, and the rules of their lives: creation, activation, the calls of
// the frame, copies, and removal.
class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject* create(std::string name, Transform* parent, bool asTemplate);
  GameObject* instantiate(const GameObject& original, const std::optional<Vector3>& position,
                          const std::optional<Quaternion>& rotation, Transform* parent);
  // The copy of `original` (a component of the tree last copied) in that copy.
  Component* copyOf(const Component& original) const;

  void scheduleDestroy(Object* object, float delaySeconds);
  void processDestroys();
  void dontDestroyOnLoad(GameObject& object);
  // Removes every object except the ones kept across scene loads.
  void unloadScene();
  // Removes everything, running each behaviour's OnDisable and OnDestroy.
  void destroyAll();

  // While a scene is built no behaviour is called; at the end every active object wakes in creation order.
  void beginBuild();
  void endBuild();
  bool building() const { return buildDepth_ > 0; }

  void setActive(GameObject& object, bool active);
  void setEnabled(Behaviour& behaviour, bool enabled);
  void onParentChanged(GameObject& object);
  void attach(GameObject& object, std::unique_ptr<Component> component, Component::Cloner cloner);

  void runPendingStarts();
  void fixedUpdate();
  void update();
  void lateUpdate();

  // Calls `fn` for every behaviour of `object` (enabled or not) while the object is active.
  static void SendToBehaviours(GameObject& object, const std::function<void(Behaviour&)>& fn);
  // Calls `fn` for every behaviour of every active object.
  void broadcast(const std::function<void(Behaviour&)>& fn);

  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive) const;
  // Every object not yet removed, in creation order (templates included).
  std::vector<GameObject*> objects() const;
  std::size_t objectCount() const { return objects_.size() - emptyObjectSlots_; }
  std::size_t behaviourCount() const {
    return behaviours_[kEveryBehaviour].size() - emptyBehaviourSlots_[kEveryBehaviour];
  }

 private:
  struct PendingDestroy {
    Ref<Object> target;
    double due = 0.0;
  };

  void awaken(GameObject& object);
  void settle(GameObject& object);
  void deactivate(GameObject& object);
  void enable(Behaviour& behaviour);
  void disable(Behaviour& behaviour);
  void refreshActivation(GameObject& object);
  GameObject* cloneTree(const GameObject& original, Transform* parent, bool isRoot);
  void destroyNow(GameObject& object);
  void destroyNow(Component& component);
  void track(Behaviour& behaviour);
  void collectGarbage();
  void compactObjects();
  void compactBehaviours(std::size_t list);
  template <auto Hook>
  void callEach(std::size_t list);
  static void collectSubtree(GameObject& object, std::vector<GameObject*>& out);

  Engine& engine_;
  // In creation order. A removal leaves an empty slot, so that it costs nothing to the objects that
  // stay; the slots are closed up once they make a quarter of the list.
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::size_t emptyObjectSlots_ = 0;
  // Every behaviour, and those of each frame call (most behaviours have nothing to do every frame).
  static constexpr std::size_t kEveryBehaviour = 0;
  static constexpr std::size_t kFixedUpdaters = 1;
  static constexpr std::size_t kUpdaters = 2;
  static constexpr std::size_t kLateUpdaters = 3;
  std::array<std::vector<Behaviour*>, 4> behaviours_;
  std::array<std::size_t, 4> emptyBehaviourSlots_{};
  // What this frame removed, freed at its end.
  std::vector<GameObject*> removedObjects_;
  std::vector<Behaviour*> removedBehaviours_;
  std::vector<GameObject*> lostComponents_;  // live objects that lost a component of their own
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<Ref<GameObject>> builtObjects_;
  std::unordered_map<const Object*, Object*> lastCopies_;
  int buildDepth_ = 0;
};

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& object : objects_) {
    if (!object || object->destroyed() || object->isTemplate()) continue;
    if (!includeInactive && !object->activeInHierarchy()) continue;
    for (const auto& c : object->components()) {
      if (c->destroyed()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  return out;
}

}  // namespace rp
