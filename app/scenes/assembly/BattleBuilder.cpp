/*
 * Builds the battle from the content tables: the ground, the castle with its target point, and a
 * QuestManager holding one Quest per level. TemplateMaker turns enemy groups and bosses into
 * templates and caches them, so that levels asking for the same thing share one object. The field,
 * the castle and the director are built in that order, and the director needs the target that
 * buildCastle leaves in GameSceneParts. Wallet, player data, menu and HUD must already be there
 * too.
 */
#include <map>
#include <memory>
#include <utility>

#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/models/ModelParts.h"
#include "app/scenes/models/Scenery.h"
#include "app/scenes/models/UnitModels.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshGround.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/battle/Boss.h"
#include "game/battle/Destroyer.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyWarrior.h"
#include "game/battle/LevelEnd.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/battle/UnitBody.h"
#include "game/state/PlayerData.h"
#include "game/state/Wallet.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"

namespace rp {

namespace {

// Attackers share a layer that does not touch itself or the ground: hundreds of units walking in a
// crowd would otherwise report every brush with each other.
struct Layers {
  // Both layers are member initialisers, so they are defined before the constructor body uses
  // them. The struct is made by buildField as well as by TemplateMaker, which relies on Define
  // giving the same number for the same name.
  int enemy = LayerMask::Define(kEnemyLayer);
  int ground = LayerMask::Define(kGroundLayer);
  Layers() {
    Physics::IgnoreLayerCollision(enemy, enemy);
    Physics::IgnoreLayerCollision(enemy, ground);
  }
};

// A one-shot burst of particles that falls to the ground: the death effects.
ParticleSystem* burst(const std::string& name, const BattleContent::DeathEffect& look, Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.duration = 0.5f;
  ps->main.looping = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = {0.5f, 1.0f};
  ps->main.startSpeed = {2.0f, 5.0f};
  // Sizes run from half the given size up to all of it: 0.35 gives 0.175 to 0.35.
  ps->main.startSize = {0.5f * look.size, look.size};
  ps->main.startColor = look.colour;
  ps->main.gravityModifier = 1.0f;
  // In world space, particles already in the air stay where they are when the emitter moves, as
  // the director's shared effects do from one enemy to the next.
  ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  // Leaves room for four overlapping bursts, 96 particles for a count of 24, so a replay within
  // the one-second lifetime still has particles to emit.
  ps->main.maxParticles = 4 * look.count;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {{0.0f, look.count}};
  ps->shape.type = ParticleSystem::ShapeType::Hemisphere;
  ps->shape.radius = 0.3f;
  ps->shape.position = Vector3(0.0f, 0.8f, 0.0f);
  return ps;
}

// The templates of one battle, made once per kind and shared by every level that uses them.
class TemplateMaker {
 public:
  // Keeps a reference, not a copy: the content must outlive the maker.
  explicit TemplateMaker(const BattleContent& content) : content_(content) {}

  // Returns the template of a group at a level's health coefficient, building it on the first
  // request. The coefficient is part of the key because it is baked into every unit: the same
  // group at 0 and at 0.5 needs two templates, while two levels that agree on both share one.
  GameObject* group(const std::string& id, float levelCoef) {
    const auto key = std::make_pair(id, levelCoef);
    if (auto found = groups_.find(key); found != groups_.end()) return found->second;
    const BattleContent::Group& g = content_.groups.at(id);
    GameObject* root = GameObject::CreateTemplate("Group_" + id);
    for (const BattleContent::GroupUnit& unit : g.units) {
      // The coefficients add up: a unit with 1.0 in a level with 0.25 gets 1.25.
      GameObject* e = enemy(content_.enemies.at(unit.kind), unit.healthCoef + levelCoef, root->transform());
      // The position in the content is flat; its y becomes z on the field, relative to the group's
      // root.
      e->transform()->setLocalPosition(Vector3(unit.at.x, 0.0f, unit.at.y));
    }
    if (g.cleanUp) root->AddComponent<Destroyer>();
    groups_[key] = root;
    return root;
  }

  // Cached by id alone, since no level coefficient goes into a boss: levels that name the same
  // boss share one template.
  Boss* boss(const std::string& id) {
    if (auto found = bosses_.find(id); found != bosses_.end()) return found->second;
    const BattleContent::BossKind& kind = content_.bosses.at(id);
    GameObject* root = GameObject::CreateTemplate("Boss_" + id);
    root->setTag(Boss::kTag);
    root->setLayer(layers_.enemy);
    const float size = 1.3f * kind.scale;
    auto* agent = root->AddComponent<NavMeshAgent>();
    // The agent's radius is capped at 1 while the collider keeps growing. At scale 2 the size is
    // 2.6, so 1.17 is cut to 1, and the box is 2.86 wide.
    agent->radius = std::min(0.45f * size, 1.0f);
    agent->height = 2.0f * size;
    agent->acceleration = 12.0f;
    agent->angularSpeed = 240.0f;
    auto* box = root->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(1.1f * size, 2.0f * size, 1.1f * size);
    // The centre lies at half the box's height, which puts its bottom at the boss's origin.
    box->center = Vector3(0.0f, 1.0f * size, 0.0f);
    auto* b = root->AddComponent<Boss>();
    b->_agent = agent;
    b->_boxCollider = box;
    b->_health = kind.health;
    b->_attack = kind.attack;
    b->_attackTimer = kind.attackTimer;
    const UnitModel model = BuildBossModel(root, kind);
    model_parts::sideDisc(model.root, model_parts::Side::Attacker, 0.75f * size);
    b->_animator = model.root->GetComponent<Animator>();
    b->_SkinnedMeshRenderer = model.body;
    // The order counts: normal material first, flash second.
    b->_enemyMaterial = {model.normal, model.flash};
    // Its health shows on the HUD's boss bar, not over its head.
    b->displayName = kind.name;
    const BattleContent::DeathEffect red{Color::Rgb(190, 20, 30), 60, 0.35f};
    const BattleContent::DeathEffect green{Color::Rgb(60, 200, 40), 60, 0.35f};
    // These bursts are children of the boss's root and so belong to its template, unlike the
    // director's shared ones, which have no parent.
    b->_deadParticles = burst("DeadParticles", red, root->transform());
    b->_greenDeadParticles = burst("GreenDeadParticles", green, root->transform());
    b->tapParticleDamage =
        burst("TapParticleDamage", {Color::Rgb(255, 220, 80), 30, 0.25f}, root->transform());
    b->_AttackParticle = burst("AttackParticle", {Color::Rgb(240, 240, 240), 12, 0.2f}, root->transform());
    bosses_[id] = b;
    return b;
  }

 private:
  // Stats shared by all units of a kind through one const record. The health coefficient is kept
  // on the unit instead, because it differs between groups and levels.
  std::shared_ptr<const EnemyWarrior> record(const BattleContent::EnemyKind& kind) {
    if (auto found = records_.find(kind.id); found != records_.end()) return found->second;
    auto r = std::make_shared<EnemyWarrior>();
    r->health = kind.health;
    r->attack = kind.attack;
    r->attackTimer = kind.attackTimer;
    if (!kind.hat.empty()) r->hat = hat(kind.hat);
    records_[kind.id] = r;
    return r;
  }

  // One model per kind, copied by each unit when it is created.
  GameObject* model(const BattleContent::EnemyKind& kind) {
    if (auto found = models_.find(kind.id); found != models_.end()) return found->second;
    GameObject* t = GameObject::CreateTemplate("Model_" + kind.id);
    const UnitModel m = BuildEnemyModel(t, kind);
    // Repeats the size factor 1.3 * scale from enemy(); change both together, or the disc no
    // longer matches the collider. At scale 1 this gives 0.715, against a capsule radius of 0.65.
    model_parts::sideDisc(m.root, model_parts::Side::Attacker, 0.55f * 1.3f * kind.scale);
    // `m` is gone when this function returns, so the references a unit needs are stored on the
    // model itself.
    auto* parts = t->AddComponent<UnitBody>();
    parts->animator = m.root->GetComponent<Animator>();
    parts->body = m.body;
    parts->normal = m.normal;
    parts->flash = m.flash;
    parts->hatPoint = m.hatPoint;
    models_[kind.id] = t;
    return t;
  }

  // Cached by hat id rather than by enemy kind, so kinds with the same hat share its template.
  GameObject* hat(const std::string& id) {
    if (auto found = hats_.find(id); found != hats_.end()) return found->second;
    GameObject* h = BuildHatTemplate(id, content_.hats.at(id));
    hats_[id] = h;
    return h;
  }

  // Not cached, unlike the other makers: each call adds a new unit to a group, with its own health
  // coefficient. What depends only on the kind, the record and the model, comes from the caches.
  GameObject* enemy(const BattleContent::EnemyKind& kind, float healthCoef, Transform* parent) {
    GameObject* unit = GameObject::Create("Enemy_" + kind.id, parent);
    unit->setTag(Enemy::kTag);
    unit->setLayer(layers_.enemy);
    const float size = 1.3f * kind.scale;
    auto* agent = unit->AddComponent<NavMeshAgent>();
    agent->radius = 0.4f * size;
    agent->height = 1.9f * size;
    agent->acceleration = 20.0f;
    agent->angularSpeed = 360.0f;
    auto* body = unit->AddComponent<CapsuleCollider>();
    body->isTrigger = true;
    body->radius = 0.5f * size;
    body->height = 1.9f * size;
    // Half the capsule's height, so that it stands on the unit's origin: at scale 1 it is 2.47
    // high with its centre at 1.235.
    body->center = Vector3(0.0f, 0.95f * size, 0.0f);
    auto* e = unit->AddComponent<Enemy>();
    e->_agent = agent;
    e->_collider = body;
    e->_enemyWarrior = record(kind);
    e->healthCoef = healthCoef;
    e->isBomber = kind.bomber;
    e->runIndex = kind.runIndex;
    if (!kind.deathEffect.empty())
      e->SkeletDead = burst("SkeletDead", content_.deathEffects.at(kind.deathEffect), unit->transform());
    // Stores only the pointer to the kind's model template; no model is built under the unit here,
    // which keeps the group templates small.
    e->_model = model(kind);
    return unit;
  }

  const BattleContent& content_;
  Layers layers_;
  // The caches serve only while the quests are being built. The maker ends with buildDirector and
  // destroys none of the templates, which the quests go on pointing to.
  std::map<std::pair<std::string, float>, GameObject*> groups_;
  std::map<std::string, Boss*> bosses_;
  std::map<std::string, std::shared_ptr<const EnemyWarrior>> records_;
  std::map<std::string, GameObject*> hats_;
  std::map<std::string, GameObject*> models_;
};

// The ground of the field: solid for rays and falling things, and the walkable navigation mesh.
void buildField(const BattleContent::Field& f) {
  GameObject* field = GameObject::Create("Field");
  field->setLayer(Layers().ground);
  constexpr float kThickness = 0.5f;
  // The box is centred on this position, so it is lowered by half its thickness to bring the top
  // face to groundY: for -0.8 the centre lies at -1.05.
  field->transform()->setPosition(
      Vector3(0.5f * (f.xMin + f.xMax), f.groundY - 0.5f * kThickness, 0.5f * (f.zMin + f.zMax)));
  field->AddComponent<BoxCollider>()->size = Vector3(f.xMax - f.xMin, kThickness, f.zMax - f.zMin);
  field->AddComponent<NavMeshGround>();
}

// Copies the HUD and health bar pointers as they are now, so BuildScreens must have set them, and
// leaves the castle and the target in `parts` for later builders.
void buildCastle(const BattleContent::Field& f, GameSceneParts& parts) {
  GameObject* castle = GameObject::Create("Castle");
  castle->transform()->setPosition(f.castlePosition);
  AddCastleModel(castle);
  auto* contact = castle->AddComponent<BoxCollider>();
  contact->isTrigger = true;
  contact->center = f.castleTriggerCenter;
  contact->size = f.castleTriggerSize;
  parts.castle = castle->AddComponent<MainBuild>();
  parts.castle->_gameUI = parts.hud;
  parts.castle->castleHealth = parts.castleHealthBar;
  // A separate object rather than a child of the castle, so moving the castle does not move the
  // target.
  GameObject* target = GameObject::Create("Target");
  target->transform()->setPosition(f.target);
  parts.target = target->transform();
}

void buildDirector(const BattleContent& content, GameSceneParts& parts) {
  GameObject* object = GameObject::Create("QuestManager");
  auto* director = object->AddComponent<QuestManager>();
  object->AddComponent<LevelEnd>();
  parts.director = director;
  director->Target = parts.target;
  director->_menuUI = parts.menu;
  director->_playerData = parts.playerData;
  director->_wallet = parts.wallet;
  // The shared death effects, moved to each enemy without its own and replayed there.
  director->deadParticles = burst("DeadParticles", {Color::Rgb(190, 20, 30), 24, 0.22f}, nullptr);
  director->greenDeadParticles = burst("GreenDeadParticles", {Color::Rgb(60, 200, 40), 24, 0.22f}, nullptr);
  for (std::size_t i = 0; i < content.field.spawnPoints.size(); ++i) {
    GameObject* point = GameObject::Create("SpawnPoint" + std::to_string(i), object->transform());
    // Sets the world position, so the points do not depend on where the parent object stands. They
    // keep the order of the content.
    point->transform()->setPosition(content.field.spawnPoints[i]);
    director->_points.emplace_back(point->transform());
  }
  TemplateMaker maker(content);
  for (const BattleContent::Level& level : content.levels) {
    Quest quest;
    // The count and the prefab list below come from the same waves, so they agree. A group named
    // twice appears twice in the list, as the same template.
    quest.Wave = static_cast<int>(level.waves.size());
    quest.Boss = level.bosses;
    for (const std::string& group : level.waves)
      quest.WavePrefabs.emplace_back(maker.group(group, level.healthCoef));
    // The boss id is looked up only for a level that has bosses, so other levels may leave it
    // empty.
    if (level.bosses > 0) quest.BossPrefab = maker.boss(level.boss);
    director->_quest.push_back(std::move(quest));
  }
}

}  // namespace

// `parts.content` is dereferenced without a check, so it must be set before this call.
void BuildBattle(GameSceneParts& parts) {
  const BattleContent& content = *parts.content;
  buildField(content.field);
  buildCastle(content.field, parts);
  buildDirector(content, parts);
}

}  // namespace rp
