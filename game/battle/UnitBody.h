#pragma once

#include <memory>

#include "engine/Engine.h"

namespace rp {

class Animator;
class Material;
class MeshRenderer;

// The parts of a unit's model that its behaviour drives, named on the model's root: the animated
// object, the body that flashes on hits with its two materials, and the point where a hat sits. A kind's
// model is one template; each unit copies it when it is created, so that group templates stay small.
class UnitBody : public Component {
 public:
  Ref<Animator> animator;
  Ref<MeshRenderer> body;
  std::shared_ptr<Material> normal;
  std::shared_ptr<Material> flash;
  Ref<Transform> hatPoint;
};

}  // namespace rp
