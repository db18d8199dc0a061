#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace rp {

// An event that carries one value and calls its listeners in the order they were added. A listener may
// name an owner; it is dropped once the owner is destroyed, so a screen that subscribed never hears
// events after it is gone.
template <class T>
class DataEventOf {
 public:
  using Listener = std::function<void(T)>;

  void AddListener(Listener listener, const Object* owner = nullptr) {
    listeners_.push_back({std::move(listener), owner ? owner->handle() : nullptr, owner != nullptr});
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(T value) {
    // Copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    for (const Entry& e : listeners) {
      if (e.owned && (!e.owner || e.owner->target == nullptr)) continue;
      e.fn(value);
    }
    std::erase_if(listeners_,
                  [](const Entry& e) { return e.owned && (!e.owner || e.owner->target == nullptr); });
  }

 private:
  struct Entry {
    Listener fn;
    std::shared_ptr<ObjectHandle> owner;
    bool owned = false;
  };
  std::vector<Entry> listeners_;
};

using DataEvent = DataEventOf<std::int32_t>;
using DataEventFloat = DataEventOf<float>;

}  // namespace rp
