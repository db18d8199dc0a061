#pragma once

#include <memory>

#include "engine/Engine.h"

namespace rp {

struct Material;

// The ring a blast throws over the ground: it races out to the edge of the blast's reach and fades, so
// the player sees how far the hit went. Lies flat at the field's ground height wherever the ball burst.
class ImpactRing : public Behaviour {
 public:
  static constexpr float kSeconds = 0.6f;

  // World units the ring reaches; the blast sets it to its radius.
  float reach = 4.0f;
  float groundY = -0.8f;

  void Start() override;
  void Update() override;

  // How far out the ring stands, 0…1 of its reach, at this share of its life.
  static float Spread(float life);

 private:
  void place();

  float _age = 0.0f;
  float _startAlpha = 1.0f;
  std::shared_ptr<Material> _material;
};

}  // namespace rp
