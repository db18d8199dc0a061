#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/content/DefenderContent.h"
#include "engine/core/Color.h"

namespace rp {

class Animator;
class AnimatorController;
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
class Transform;

// The low-poly defenders, built from the renderer's primitives under a unit that faces +z: a sword
// warrior with its nine weapon models, a spear thrower with the spear in its hand, an archer with its
// bow; their effects (upgrade sparkle, death burst, head fire) and the projectiles they throw and shoot.
class DefenderModels {
 public:
  struct Figure {
    GameObject* model = nullptr;     // the visible model, hidden while the unit is dead
    MeshRenderer* body = nullptr;    // the part that wears the equipment's material
    Transform* headPoint = nullptr;  // where head fire burns
    Transform* handR = nullptr;
    Transform* release = nullptr;  // where projectiles leave the hand or the bow
    Animator* animator = nullptr;
    std::vector<GameObject*> weapons;  // sword row: the nine weapon models, all hidden
    GameObject* spear = nullptr;       // spear row: the spear in the hand
  };

  DefenderModels();

  // The animator goes on the model; the archer's on the unit itself, so that its release event reaches
  // the archer.
  Figure swordWarrior(GameObject* unit, const std::shared_ptr<Material>& body);
  Figure spearThrower(GameObject* unit, const std::shared_ptr<Material>& body);
  Figure archer(GameObject* unit, const std::shared_ptr<Material>& body);

  // A projectile template of `look`, flying straight, hit-testing `layerMask`.
  GameObject* projectileTemplate(const DefenderContent::ProjectileLook& look, float mass, float radius,
                                 int layerMask);
  GameObject* headFireTemplate(int index, Color colour);

  static ParticleSystem* UpgradeSparkle(Transform* parent);
  static ParticleSystem* DeathBurst(Transform* parent);

  static std::shared_ptr<const AnimatorController> SwordAnimations();
  static std::shared_ptr<const AnimatorController> ThrowAnimations();
  static std::shared_ptr<const AnimatorController> ArcherAnimations();

  // The shared meshes and materials (defined with the models).
  struct Kit;

 private:
  std::shared_ptr<const Kit> kit_;
};

}  // namespace rp
