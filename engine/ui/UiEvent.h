#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace rp {

// A list of listeners called in the order they were added (a button's onClick, a slider's
// onValueChanged). A listener may add or remove listeners while it runs; the change applies from the
// next call. Copies of a control keep the listeners as they are.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    if (!listener) return 0;
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    // A copy: a listener may replace the listeners (a button rewired by its own click).
    const std::vector<Entry> current = listeners_;
    for (const Entry& e : current) e.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace rp
