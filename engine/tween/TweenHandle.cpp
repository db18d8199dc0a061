/*
 * Changes the TweenEntry it shares with TweenSystem, so a setting made through any copy of the
 * handle takes effect at the system's next update.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenSystem.h"

namespace rp {

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (entry_ && entry_->active) entry_->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::useUnscaledTime(bool unscaled) {
  if (entry_) entry_->unscaled = unscaled;
  return *this;
}

void TweenHandle::cancel() {
  if (!entry_) return;
  // Only marks the entry; the system drops it from its list at the end of an update.
  entry_->active = false;
  entry_->onComplete = nullptr;
}

bool TweenHandle::isActive() const {
  return entry_ && entry_->active;
}

}  // namespace rp
