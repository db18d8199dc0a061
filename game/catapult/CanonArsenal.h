#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

// The looks the catapult upgrade cycles through, beside the rings and muzzle effects that the catapult
// itself holds (Projectile3D::circleType, yellow/blue/greenExplosion): the catapult models under the
// turning object, of which one is shown, and the impact blast templates, one per model level.
class CanonArsenal : public Behaviour {
 public:
  std::vector<Ref<GameObject>> models;
  std::vector<Ref<GameObject>> blasts;

  // Shows model `index` and hides the others; an index out of range shows the first (with a warning).
  void ShowModel(int index);
  // The blast template of a model level; out of range gives the first (with a warning).
  GameObject* Blast(int index) const;
  // Which model is shown, or -1.
  int shownModel() const;
};

}  // namespace rp
