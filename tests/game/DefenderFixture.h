/*
 * Builds complete defenders, enemies and bosses for tests inside a running battle. A request for a
 * defender first makes sure the shared templates exist, then assembles the unit on an inactive
 * object, fills its fields from those templates and the authored tables, and activates it last.
 * Enemies and bosses are wired to the battle's director instead. The fixture holds a reference to
 * the battle, so the battle must outlive it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "app/scenes/content/DefenderContent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/defenders/ArcherAttack.h"
#include "game/defenders/DamageProjectile.h"
#include "game/defenders/SpearDisable.h"
#include "game/defenders/WarriorAttack_1.h"
#include "tests/game/BattleFixture.h"

namespace rp::test {

// Defenders built the way the scene builds them, on top of a battle's managers: units facing +z, with
// their reach volume on the unit, their body volume on a child tagged "Warrior", their equipment lists
// and the authored equipment tables, and projectile templates that fly straight.
class DefenderFixture {
 public:
  // Creates materials but no scene objects, so the fixture can be constructed before the battle's
  // scene is loaded; the templates wait for ensureTemplates(). The red channel steps by 10, from 0
  // for the first material to 120 for the thirteenth, which keeps the upgrade levels
  // distinguishable.
  explicit DefenderFixture(BattleFixture& battle) : battle_(battle) {
    for (int i = 0; i < 13; ++i)
      materials.push_back(Material::Lit(Color::Rgb(static_cast<std::uint8_t>(10 * i), 100, 100)));
  }

  // A projectile template: a rigid body without gravity, the projectile, its own effect on the root and
  // a trail child.
  GameObject* projectile(const std::string& name = "Spear", float mass = 1.0f) {
    GameObject* t = GameObject::CreateTemplate(name);
    auto* body = t->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->mass = mass;
    auto* own = t->AddComponent<ParticleSystem>();
    own->main.playOnAwake = false;
    auto* p = t->AddComponent<DamageProjectile>();
    p->colliderRadius = 0.2f;
    // Parented to the template's transform, so the trail belongs to the template and is copied
    // along with it.
    GameObject* trail = GameObject::Create(name + "Trail", t->transform());
    trail->AddComponent<ParticleSystem>()->main.playOnAwake = false;
    return t;
  }

  // A bare particle template that stays silent until something plays it; used here for the head
  // fires.
  GameObject* effect(const std::string& name) {
    GameObject* t = GameObject::CreateTemplate(name);
    t->AddComponent<ParticleSystem>()->main.playOnAwake = false;
    return t;
  }

  // The thrower's model: "Throw" enters a throw whose events show the spear and release it.
  static std::shared_ptr<const AnimatorController> throwAnimations() {
    // Built on the first call and shared by all the spear throwers after that. The throw state
    // returns to idle at its end, so a later "Throw" trigger can enter it again.
    static const auto controller = AnimatorController::Builder()
                                       .trigger("Throw")
                                       .state("idle", 1.0f, true)
                                       .onTrigger("Throw", "throw")
                                       .state("throw", 0.6f)
                                       .event(0.1f, "showSpear")
                                       .event(0.5f, "hideSpear")
                                       .atEnd("idle")
                                       .build();
    return controller;
  }

  // Builds an active warrior. Row 0 gets the sword table and nine weapon objects in its hand;
  // other rows get the spear table, the spear templates and an animated model. The id only has to
  // differ where a test tells units apart, since it also goes into the object's name.
  WarriorAttack_1* warrior(int row, const Vector3& at, int id = 0) {
    ensureTemplates();
    GameObject* o = GameObject::Create("Warrior" + std::to_string(id));
    o->SetActive(false);  // wakes once every field is set, as a unit of a built scene does
    o->transform()->setPosition(at);
    auto* reach = o->AddComponent<BoxCollider>();
    reach->isTrigger = true;
    reach->size = Vector3(2.0f, 2.0f, reachLength);
    // Centred half its length ahead, the box starts at the unit and reaches forward: with a
    // reachLength of 8 it covers local z from 0 to 8.
    reach->center = Vector3(0.0f, 1.0f, 0.5f * reachLength);
    // The reach starts disabled, as the body volume below does, so neither takes part in contacts
    // until something enables it.
    reach->setEnabled(false);
    GameObject* bodyObject = GameObject::Create("Body", o->transform());
    // The tag goes on the body child and not on the root, so a contact with the reach volume is
    // not a contact with an object tagged as a warrior.
    bodyObject->setTag(WarriorAttack_1::kTag);
    auto* body = bodyObject->AddComponent<CapsuleCollider>();
    body->radius = 0.4f;
    body->height = 1.8f;
    // Half of the 1.8 height, which puts the capsule's foot at the unit's origin and its top at
    // 1.8.
    body->center = Vector3(0.0f, 0.9f, 0.0f);
    body->setEnabled(false);
    GameObject* model = GameObject::Create("Model", o->transform());
    auto* chest = model->AddComponent<MeshRenderer>(MeshBuilder::Box(), materials[0]);
    GameObject* head = GameObject::Create("Head", model->transform());
    head->transform()->setLocalPosition(Vector3(0.0f, 1.7f, 0.0f));
    GameObject* hand = GameObject::Create("Hand", o->transform());
    hand->transform()->setLocalPosition(Vector3(0.3f, 1.4f, 0.4f));
    auto* w = o->AddComponent<WarriorAttack_1>();
    w->id = id;
    w->row_ID = row;
    w->_boxCollider = reach;
    w->_capsuleCollider = body;
    w->_warriorsUpgrades = model;
    w->_skinMesh = chest;
    w->_upgradeMaterials = materials;
    w->__headPosition = head->transform();
    w->spawnPosition = hand->transform();
    w->_psDead = effectOn(o, "Dead");
    w->_particleUpgrade = effectOn(o, "Upgrade");
    // Relies on the ensureTemplates() call above: it fills headFires with exactly the four entries
    // indexed here.
    for (int i = 0; i < 4; ++i) w->__headFireAmmunition.emplace_back(headFires[static_cast<std::size_t>(i)]);
    w->equipment = row == 0 ? authored().sword.equipment : authored().spear.equipment;
    w->headFireSteps = authored().headFireSteps;
    if (row == 0) {
      // Sword weapons are live objects under this warrior's own hand, unlike the spears below,
      // which are templates shared between units.
      for (int i = 0; i < 9; ++i)
        w->_warriorAmmunition.emplace_back(
            GameObject::Create("Weapon" + std::to_string(i), hand->transform()));
    } else {
      for (GameObject* s : spears) w->_spearAmmunition.emplace_back(s);
      // The starting projectile is also the first entry of the ammunition list; the archer's
      // starting arrow is a separate template.
      w->projectiles = spears[0];
      GameObject* spear = GameObject::Create("SpearInHand", hand->transform());
      w->spearOBJ = spear;
      // SpearDisable sits on the same object as the Animator whose controller raises showSpear and
      // hideSpear.
      model->AddComponent<SpearDisable>();
      w->childAnim = model->AddComponent<Animator>(throwAnimations());
    }
    w->warriorEnable = 1;
    // Activation comes after the last field is written; a field set below this line would be
    // missing when the components wake.
    o->SetActive(true);
    return w;
  }

  // Follows the same steps as warrior(), with a reach twice as wide (4 instead of 2), no body
  // volume and no thrower's animation.
  ArcherAttack* archer(const Vector3& at, int id = 0) {
    ensureTemplates();
    GameObject* o = GameObject::Create("Archer" + std::to_string(id));
    o->SetActive(false);
    o->transform()->setPosition(at);
    auto* reach = o->AddComponent<BoxCollider>();
    reach->isTrigger = true;
    reach->size = Vector3(4.0f, 2.0f, reachLength);
    reach->center = Vector3(0.0f, 1.0f, 0.5f * reachLength);
    reach->setEnabled(false);
    GameObject* model = GameObject::Create("Model", o->transform());
    auto* chest = model->AddComponent<MeshRenderer>(MeshBuilder::Box(), materials[0]);
    GameObject* head = GameObject::Create("Head", model->transform());
    GameObject* hand = GameObject::Create("Hand", o->transform());
    hand->transform()->setLocalPosition(Vector3(0.0f, 1.4f, 0.4f));
    auto* a = o->AddComponent<ArcherAttack>();
    a->id = id;
    a->_boxCollider = reach;
    a->_archersUpgrades = model;
    a->_skinMesh = chest;
    a->_upgradeMaterials = materials;
    a->__headPosition = head->transform();
    a->spawnPosition = hand->transform();
    a->_particleUpgrade = effectOn(o, "Upgrade");
    for (int i = 0; i < 4; ++i) a->__headFireAmmunition.emplace_back(headFires[static_cast<std::size_t>(i)]);
    a->equipment = authored().archers.equipment;
    a->headFireSteps = authored().headFireSteps;
    for (GameObject* arrow : arrows) a->_archerAmmunition.emplace_back(arrow);
    // This template is not in the arrows list, so a test can tell the starting projectile from the
    // four equipped ones.
    a->projectiles = authoredArrow;
    a->archerEnable = 1;
    o->SetActive(true);
    return a;
  }

  // An enemy that stands still, with its contact volume (a trigger tagged "Enemy").
  Enemy* enemy(const Vector3& at, int health = 100) {
    return StandingEnemy(at, health, 0.5f, 2.0f, &battle_.director());
  }

  // Configures a template and returns a live copy of it, so later changes to the returned boss do
  // not touch the template. The box is 3 high and centred at 1.5, so it stands on the boss's
  // origin.
  Boss* boss(const Vector3& at, int health = 1000) {
    GameObject* t = GameObject::CreateTemplate("Boss");
    t->setTag(Boss::kTag);
    auto* box = t->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(1.6f, 3.0f, 1.6f);
    box->center = Vector3(0.0f, 1.5f, 0.0f);
    auto* b = t->AddComponent<Boss>();
    b->_boxCollider = box;
    b->_health = health;
    b->_questManager = &battle_.director();
    return Instantiate(b, at, math::Identity());
  }

  // Safe to repeat: authoredArrow doubles as the "done" mark and is assigned last. Without the
  // early return a second unit would append four more templates to each list.
  void ensureTemplates() {
    if (authoredArrow != nullptr) return;
    for (int i = 0; i < 4; ++i) {
      headFires.push_back(effect("HeadFire" + std::to_string(i)));
      spears.push_back(projectile("Spear" + std::to_string(i)));
      arrows.push_back(projectile("Arrow" + std::to_string(i)));
    }
    authoredArrow = projectile("AuthoredArrow");
  }

  // Searches the scene on each call, so the list is a snapshot; ask again after advancing time.
  std::vector<DamageProjectile*> flying() const { return FindObjectsOfType<DamageProjectile>(); }

  // Read while a unit is being built. Change it before calling warrior() or archer(), because
  // existing units keep their box.
  float reachLength = 8.0f;
  std::vector<std::shared_ptr<Material>> materials;
  // The templates the units are equipped with, made once the battle's scene is loaded.
  std::vector<GameObject*> headFires;
  // Filled by ensureTemplates(), so this and the other template lists are empty until the first
  // defender is built or a test calls it directly.
  std::vector<GameObject*> spears;
  std::vector<GameObject*> arrows;
  GameObject* authoredArrow = nullptr;

 private:
  // Loaded from the asset directory on first use and kept for the rest of the process, so the
  // tables are read from disk once however many fixtures are made.
  static const DefenderContent& authored() {
    static const DefenderContent content = DefenderContent::Load(AssetDir() / "defenders");
    return content;
  }
  // Adds a one-shot effect of half a second as a child of the unit, so each unit plays its own
  // instance and not a shared template.
  static ParticleSystem* effectOn(GameObject* o, const std::string& name) {
    GameObject* e = GameObject::Create(name, o->transform());
    auto* ps = e->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.looping = false;
    ps->main.duration = 0.5f;
    return ps;
  }

  BattleFixture& battle_;
};

}  // namespace rp::test
