#pragma once

#include <functional>
#include <memory>

namespace rp {

struct TweenEntry;

// The caller's hold on a running tween. Copies share the tween; an empty handle does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenEntry> entry) : entry_(std::move(entry)) {}

  // Called once when the tween reaches its end; never after cancel() or when the target is gone.
  TweenHandle& onComplete(std::function<void()> callback);
  // Runs on unscaled time, so the tween plays while the game is frozen (windows, menus).
  TweenHandle& useUnscaledTime(bool unscaled = true);
  // Stops where it is, without the completion callback.
  void cancel();
  bool isActive() const;

 private:
  std::shared_ptr<TweenEntry> entry_;
};

}  // namespace rp
