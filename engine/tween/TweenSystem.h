#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenEntry.h"

namespace rp {

class Engine;

// Advances every tween once a frame, after Update and the routines, on game time (or unscaled time for
// the tweens that ask for it).
class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine) : engine_(engine) {}

  int order() const override { return 100; }
  void onAfterUpdate(float dt) override;
  void onSceneUnloaded() override;

  // Starts a tween; a running tween of the same kind on the same transform is cancelled, so two tweens
  // never fight over one value.
  std::shared_ptr<TweenEntry> add(TweenEntry entry, Ease ease);
  // Cancels every tween of the transform; returns how many were running.
  int cancel(const Transform* target);
  bool isTweening(const Transform* target) const;
  std::size_t activeCount() const;

 private:
  static bool apply(TweenEntry& entry, float eased);

  Engine& engine_;
  std::vector<std::shared_ptr<TweenEntry>> entries_;
};

}  // namespace rp
