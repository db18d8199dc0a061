/*
 * Picks a head-fire choice by level and swaps the effect object on a head; it keeps no state, so
 * the caller holds the returned copy.
 */
#include "game/defenders/HeadFire.h"

#include <string>

namespace rp {

HeadFire::Choice HeadFire::ForSpearLine(const std::vector<Step>& steps, int spearLineLevel) {
  Choice reached;
  for (const Step& step : steps) {
    // Stopping here relies on rising steps: with steps at 5 and 10, level 7 keeps the choice of 5.
    if (spearLineLevel < step.fromLevel) break;
    reached = step.choice;
  }
  return reached;
}

GameObject* HeadFire::Attach(const std::vector<Ref<GameObject>>& templates, int index, Transform* at,
                             GameObject* existing) {
  // Happens before the index check, so a bad index also leaves the head without its old flame.
  if (existing != nullptr) Destroy(existing);
  if (index < 0 || index >= static_cast<int>(templates.size()) ||
      !templates[static_cast<std::size_t>(index)]) {
    Debug::LogWarning("there is no head-fire effect " + std::to_string(index));
    return nullptr;
  }
  GameObject* fire = Instantiate(templates[static_cast<std::size_t>(index)].get(), at);
  if (fire == nullptr) return nullptr;
  fire->transform()->setLocalPosition(Vector3(0.0f));
  fire->transform()->setLocalRotation(math::Identity());
  fire->transform()->setLocalScale(Vector3(1.0f));
  return fire;
}

}  // namespace rp
