#include <string>

#include "app/Assets.h"
#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/content/DefenderContent.h"
#include "app/scenes/content/SoundBank.h"
#include "app/scenes/models/DefenderModels.h"
#include "app/scenes/models/ModelParts.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/defenders/ArcherAttack.h"
#include "game/defenders/Bayonet.h"
#include "game/defenders/SpearDisable.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"

namespace rp {

namespace {

// ui_confirm.wav among the numbered effects.
constexpr int kConfirmSound = 3;

// Defenders share a layer that touches neither itself nor the ground: the rows stand shoulder to
// shoulder and would otherwise report every neighbour.
struct Layers {
  int defender = LayerMask::Define(kDefenderLayer);
  int ground = LayerMask::Define(kGroundLayer);
  int enemyMask = 1 << LayerMask::Define(kEnemyLayer);
  Layers() {
    Physics::IgnoreLayerCollision(defender, defender);
    Physics::IgnoreLayerCollision(defender, ground);
  }
};

// What the units of one line share: its materials, equipment table, head fires and projectile templates.
struct LineKit {
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<Equipment> equipment;
  std::vector<Ref<GameObject>> headFires;
  std::vector<Ref<GameObject>> projectiles;
  Ref<GameObject> startProjectile;
  std::shared_ptr<AudioClip> sound;
};

class DefenderMaker {
 public:
  DefenderMaker(const DefenderContent& content, const SoundBank& sounds, float groundY)
      : content_(content), sounds_(sounds), groundY_(groundY) {}

  DefenderLines build() {
    GameObject* root = GameObject::Create("Defenders");
    DefenderLines lines;
    lines.sword = buildWarriorLine(root, content_.sword, 0);
    lines.spear = buildWarriorLine(root, content_.spear, 1);
    lines.archers = buildArcherLine(root, content_.archers);
    for (const auto* line : {&content_.sword, &content_.spear, &content_.archers}) {
      lines.slots[lines.markers.size()] = line->slots;
      lines.markers.push_back(marker(root, *line));
    }
    return lines;
  }

 private:
  LineKit kit(const DefenderContent::Line& line, int row) {
    LineKit k;
    for (const Color& c : line.materials) k.materials.push_back(Material::Lit(c));
    k.equipment = line.equipment;
    for (std::size_t i = 0; i < line.headFire.size(); ++i)
      k.headFires.emplace_back(models_.headFireTemplate(static_cast<int>(i), line.headFire[i]));
    if (row != 0) {
      const auto make = [&](const DefenderContent::ProjectileLook& look) {
        return models_.projectileTemplate(look, line.projectileMass, line.projectileRadius,
                                          layers_.enemyMask);
      };
      for (const DefenderContent::ProjectileLook& look : line.projectileTiers)
        k.projectiles.emplace_back(make(look));
      if (line.startProjectile) {
        k.startProjectile = make(*line.startProjectile);
      } else if (!k.projectiles.empty()) {
        k.startProjectile = k.projectiles.front();
      }
    }
    if (!line.sound.empty()) k.sound = sounds_.clip(line.sound);
    return k;
  }

  // The unit's object on the line, facing the enemy (+x), with its reach in front of it.
  GameObject* place(GameObject* parent, const std::string& name, const DefenderContent::Line& line,
                    const DefenderContent::Unit& unit) {
    GameObject* o = GameObject::Create(name, parent->transform());
    o->setLayer(layers_.defender);
    o->transform()->setPosition(Vector3(line.x + unit.forward, groundY_, unit.z));
    o->transform()->setRotation(math::LookRotation(Vector3(1.0f, 0.0f, 0.0f)));
    return o;
  }

  BoxCollider* reach(GameObject* o, const DefenderContent::Line& line) {
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(line.reachWidth, line.reachHeight, line.reachAhead);
    box->center = Vector3(0.0f, 0.5f * line.reachHeight, 0.5f * line.reachAhead);
    // Switched on when the slot is bought.
    box->setEnabled(false);
    return box;
  }

  // What warriors and archers take alike from their figure and their line: the body to recolour, the
  // line's materials, equipment table and head fires, where projectiles leave, the effects and the voice.
  template <class Unit>
  void dress(Unit* u, GameObject* o, const DefenderModels::Figure& figure, const LineKit& k) {
    u->_skinMesh = figure.body;
    model_parts::sideDisc(figure.model, model_parts::Side::Defender, 0.7f);
    u->_upgradeMaterials = k.materials;
    u->equipment = k.equipment;
    u->headFireSteps = content_.headFireSteps;
    u->__headFireAmmunition = k.headFires;
    u->__headPosition = figure.headPoint;
    u->spawnPosition = figure.release;
    u->_particleUpgrade = DefenderModels::UpgradeSparkle(o->transform());
    u->_psDead = DefenderModels::DeathBurst(o->transform());
    u->_parentAudioSource = voice(o, k);
  }

  // Where the line's on-field button stands.
  Transform* marker(GameObject* root, const DefenderContent::Line& line) {
    GameObject* o = GameObject::Create("LineButtonPoint" + std::to_string(line.upgradeId), root->transform());
    o->transform()->setPosition(line.marker);
    return o->transform();
  }

  // The line upgrade's stat rows and its purchase sound, the interface's confirming chime.
  void dressLine(LineUpgrade* upgrade, GameObject* lineObject, const DefenderContent::Line& line) {
    upgrade->id = line.upgradeId;
    upgrade->_warriorLevel = line.rows;
    auto* sound = lineObject->AddComponent<AudioSource>(sounds_.sfx(kConfirmSound));
    sound->playOnAwake = false;
    upgrade->_clickAudios = sound;
  }

  AudioSource* voice(GameObject* o, const LineKit& k) {
    auto* source = o->AddComponent<AudioSource>(k.sound);
    source->playOnAwake = false;
    source->volume = 0.55f;
    return source;
  }

  WarriorsCoreUpgrade* buildWarriorLine(GameObject* root, const DefenderContent::Line& line, int row) {
    const LineKit k = kit(line, row);
    GameObject* lineObject = GameObject::Create(row == 0 ? "SwordLine" : "SpearLine", root->transform());
    auto* upgrade = lineObject->AddComponent<WarriorsCoreUpgrade>();
    dressLine(upgrade, lineObject, line);
    upgrade->fillRowPrice = line.fillRowPrice;
    for (const DefenderContent::Unit& unit : line.units) {
      GameObject* o = place(
          lineObject, (row == 0 ? "SwordWarrior" : "SpearThrower") + std::to_string(unit.id), line, unit);
      auto* w = o->AddComponent<WarriorAttack_1>();
      w->id = unit.id;
      w->groupId = unit.group;
      w->row_ID = row;
      w->warrior_Level = unit.level;
      w->warriorEnable = unit.owned ? 1 : 0;
      w->_boxCollider = reach(o, line);
      GameObject* body = GameObject::Create("Body", o->transform());
      body->setTag(WarriorAttack_1::kTag);
      body->setLayer(layers_.defender);
      auto* capsule = body->AddComponent<CapsuleCollider>();
      capsule->radius = 0.45f;
      capsule->height = 2.3f;
      capsule->center = Vector3(0.0f, 1.15f, 0.0f);
      capsule->setEnabled(false);
      w->_capsuleCollider = capsule;

      const DefenderModels::Figure figure = row == 0 ? models_.swordWarrior(o, k.materials.front())
                                                     : models_.spearThrower(o, k.materials.front());
      // Shown when the line hands the unit its numbers.
      figure.model->SetActive(false);
      w->_warriorsUpgrades = figure.model;
      dress(w, o, figure, k);
      if (row == 0) {
        w->_animator = figure.animator;
        for (GameObject* weapon : figure.weapons) w->_warriorAmmunition.emplace_back(weapon);
        // Before any equipment level the warrior carries the first sword.
        figure.weapons.front()->SetActive(true);
      } else {
        w->childAnim = figure.animator;
        w->_animator = figure.animator;
        figure.model->AddComponent<SpearDisable>()->_warrior = w;
        w->spearOBJ = figure.spear;
        w->_spearAmmunition = k.projectiles;
        w->projectiles = k.startProjectile;
        addBayonet(figure.spear);
      }
      upgrade->_warriors.emplace_back(w);
    }
    return upgrade;
  }

  // The held spear's point is a blade of its own for whoever walks onto it.
  void addBayonet(GameObject* spear) {
    GameObject* point = GameObject::Create("Bayonet", spear->transform());
    point->setLayer(layers_.defender);
    point->transform()->setLocalPosition(Vector3(0.0f, 1.1f, 0.0f));
    auto* volume = point->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 0.2f;
    point->AddComponent<Bayonet>();
  }

  ArcherCoreUpgrade* buildArcherLine(GameObject* root, const DefenderContent::Line& line) {
    const LineKit k = kit(line, 2);
    GameObject* lineObject = GameObject::Create("ArcherLine", root->transform());
    auto* upgrade = lineObject->AddComponent<ArcherCoreUpgrade>();
    dressLine(upgrade, lineObject, line);
    for (const DefenderContent::Unit& unit : line.units) {
      GameObject* o = place(lineObject, "Archer" + std::to_string(unit.id), line, unit);
      auto* a = o->AddComponent<ArcherAttack>();
      a->id = unit.id;
      a->groupId = unit.group;
      a->archerLevel = unit.level;
      a->archerEnable = unit.owned ? 1 : 0;
      a->_boxCollider = reach(o, line);
      const DefenderModels::Figure figure = models_.archer(o, k.materials.front());
      figure.model->SetActive(false);
      a->childAnim = figure.animator;
      a->_animator = figure.animator;
      a->_archersUpgrades = figure.model;
      dress(a, o, figure, k);
      a->_archerAmmunition = k.projectiles;
      a->projectiles = k.startProjectile;
      upgrade->_archers.emplace_back(a);
    }
    return upgrade;
  }

  const DefenderContent& content_;
  const SoundBank& sounds_;
  float groundY_;
  Layers layers_;
  DefenderModels models_;
};

}  // namespace

void BuildDefenders(GameSceneParts& parts) {
  const DefenderContent content = DefenderContent::Load(AssetDir() / "defenders");
  const SoundBank sounds = SoundBank::Load(AssetDir() / "sounds");
  const float groundY = parts.content != nullptr ? parts.content->field.groundY : -0.8f;
  parts.defenderLines = DefenderMaker(content, sounds, groundY).build();
  // Presses pass through the defenders and their reach volumes, so the catapult's marker can be picked
  // up wherever it was left on the road in front of them. (The camera is not the main one yet while the
  // scene is being built.)
  if (Camera* camera = FindObjectOfType<Camera>())
    camera->eventMask &= ~(1 << LayerMask::Define(kDefenderLayer));
}

}  // namespace rp
