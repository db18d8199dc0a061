#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace rp {

class GameObject;
class MeshRenderer;
class Transform;

// Shorthands the code-built models share, in the order their tables are written: place, then size,
// then turn.
namespace model_parts {

// An empty joint under `parent` that animations turn and child parts hang from.
GameObject* pivot(Transform* parent, const char* name, const Vector3& at,
                  const Vector3& euler = Vector3(0.0f));

// A visible part of `size` at `at` under `parent`.
MeshRenderer* part(GameObject* parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                   const std::shared_ptr<Material>& material, const Vector3& at, const Vector3& size,
                   const Vector3& euler = Vector3(0.0f));

// The side a unit fights on, shown on the ground under it so that friend and foe read apart in the
// melee: defenders stand on a full disc, attackers on a ring, in the saved palette's side colours. They
// differ in shape as well as colour, so they hold for players who do not tell colours apart.
enum class Side { Defender, Attacker };
// `radius` in metres; the disc goes under `parent`, which is hidden with the unit's body.
MeshRenderer* sideDisc(GameObject* parent, Side side, float radius);

}  // namespace model_parts
}  // namespace rp
