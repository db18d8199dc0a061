#pragma once

#include <memory>

#include "app/scenes/content/BattleContent.h"

namespace rp {

class AnimatorController;
class GameObject;
class Material;
class MeshRenderer;
class Transform;

// The low-poly models of the attackers, built from the renderer's primitives. Every model faces +z of
// its unit, stands on the unit's origin and has the parts its animations move: "Body" (with "Head",
// "ArmL", "ArmR"), "LegL", "LegR"; weapons sit in the hands.
struct UnitModel {
  GameObject* root = nullptr;     // the animated object (it carries the Animator), hidden on death
  MeshRenderer* body = nullptr;   // the part that flashes on hits
  Transform* hatPoint = nullptr;  // the top of the head
  std::shared_ptr<Material> normal;
  std::shared_ptr<Material> flash;
};

// The animations every attacker shares: "idle", the three runs ("run0" … "run2", each entered while
// its flag is on) and "attack" on the trigger "attack0".
std::shared_ptr<const AnimatorController> UnitAnimations();

UnitModel BuildEnemyModel(GameObject* unit, const BattleContent::EnemyKind& kind);
UnitModel BuildBossModel(GameObject* boss, const BattleContent::BossKind& kind);
// A hat template: attached under a unit's hat point at zero offset and unit scale.
GameObject* BuildHatTemplate(const std::string& id, const BattleContent::Hat& hat);

}  // namespace rp
