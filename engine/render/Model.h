#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace rp {

class GameObject;
class MeshRenderer;

// Composes low-poly models from parts: each part is a child object with its own renderer, so parts can be
// shown, hidden, turned and given other materials one by one.
class Model {
 public:
  // A child of `parent` named `name` showing `mesh` with `material` at the given local place, turn
  // (Euler degrees) and scale. Returns its renderer (null, with a log line, without a parent).
  static MeshRenderer* AddPart(GameObject* parent, std::string name, std::shared_ptr<Mesh> mesh,
                               std::shared_ptr<Material> material,
                               const Vector3& localPosition = Vector3(0.0f),
                               const Vector3& localEulerDegrees = Vector3(0.0f),
                               const Vector3& localScale = Vector3(1.0f));
};

}  // namespace rp
