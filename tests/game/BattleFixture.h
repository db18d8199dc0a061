#pragma once

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/battle/LevelEnd.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/state/PlayerData.h"
#include "game/state/Wallet.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"
#include "tests/support/TestWorld.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"

namespace rp::test {

// An enemy of `health` that stands at `at`, with its contact volume: a trigger capsule `height` tall.
inline Enemy* StandingEnemy(const Vector3& at, int health, float radius, float height,
                            QuestManager* director = nullptr) {
  auto stats = std::make_shared<EnemyWarrior>();
  stats->health = health;
  GameObject* t = GameObject::CreateTemplate("Enemy");
  t->setTag(Enemy::kTag);
  auto* body = t->AddComponent<CapsuleCollider>();
  body->isTrigger = true;
  body->radius = radius;
  body->height = height;
  body->center = Vector3(0.0f, 0.5f * height, 0.0f);
  auto* e = t->AddComponent<Enemy>();
  e->_enemyWarrior = stats;
  e->_collider = body;
  if (director != nullptr) e->_questManager = director;
  return Instantiate(e, at, math::Identity());
}

// A level's managers in a small scene: wallet, level holder, HUD, menu and director, with templates
// of plain enemies and bosses that stand where they spawn.
class BattleFixture {
 public:
  explicit BattleFixture(TestWorld& world) : world_(world) {
    record = std::make_shared<EnemyWarrior>();
    record->health = 100;
  }

  // A group template of `count` enemies.
  GameObject* group(int count) {
    GameObject* root = GameObject::CreateTemplate("Group" + std::to_string(count));
    for (int i = 0; i < count; ++i) {
      GameObject* unit = GameObject::Create("Enemy", root->transform());
      unit->setTag(Enemy::kTag);
      unit->transform()->setLocalPosition(Vector3(static_cast<float>(i), 0.0f, 0.0f));
      unit->AddComponent<Enemy>()->_enemyWarrior = record;
    }
    return root;
  }

  Boss* bossTemplate() {
    GameObject* root = GameObject::CreateTemplate("Boss");
    root->setTag(Boss::kTag);
    return root->AddComponent<Boss>();
  }

  Quest quest(int waves, int bosses, int perGroup) {
    Quest q;
    q.Wave = waves;
    q.Boss = bosses;
    for (int i = 0; i < waves; ++i) q.WavePrefabs.emplace_back(group(perGroup));
    if (bosses > 0) q.BossPrefab = bossTemplate();
    return q;
  }

  struct Level {
    int waves = 1;
    int bosses = 0;
    int perGroup = 1;
  };

  // Builds the scene as a scene builder would (no behaviour runs until the end) with these definitions
  // and `points` spawn points along z.
  void build(std::vector<Level> levels, int points = 1) {
    world_.engine().scenes().add(7, "battle", [this, levels = std::move(levels), points] {
      std::vector<Quest> quests;
      for (const Level& l : levels) quests.push_back(quest(l.waves, l.bosses, l.perGroup));
      if (castleHealth > 0)
        GameObject::Create("Settings")->AddComponent<GetIds>()->Castle_Health = castleHealth;
      wallet = GameObject::Create("Wallet")->AddComponent<Wallet>();
      playerData = GameObject::Create("PlayerData")->AddComponent<PlayerData>();
      hud = GameObject::Create("HUD")->AddComponent<GameUI>();
      menu = GameObject::Create("Menu")->AddComponent<MenuUI>();
      if (withCastle) castle = GameObject::Create("Castle")->AddComponent<MainBuild>();
      GameObject* director = GameObject::Create("QuestManager");
      quest_ = director->AddComponent<QuestManager>();
      director->AddComponent<LevelEnd>();
      quest_->testLevel = testLevel;
      quest_->LevelNo = levelNo;
      quest_->_quest = quests;
      quest_->Target = GameObject::Create("Target")->transform();
      for (int i = 0; i < points; ++i) {
        GameObject* p = GameObject::Create("Spawn" + std::to_string(i));
        p->transform()->setPosition(Vector3(30.0f, 0.0f, 10.0f * static_cast<float>(i)));
        quest_->_points.emplace_back(p->transform());
      }
    });
    world_.engine().scenes().loadNow(7);
    world_.frames(1);  // every Start has run
  }

  // One enemy copied from a fresh template (so that its fields are set before it wakes).
  Enemy* spawnEnemy(const Vector3& at, float healthCoef = 0.0f, bool bomber = false,
                    std::shared_ptr<const EnemyWarrior> stats = nullptr) {
    GameObject* t = GameObject::CreateTemplate("Enemy");
    t->setTag(Enemy::kTag);
    Enemy* e = t->AddComponent<Enemy>();
    e->_enemyWarrior = stats ? stats : record;
    e->healthCoef = healthCoef;
    e->isBomber = bomber;
    if (quest_ != nullptr) {
      e->Target = quest_->Target;
      e->_questManager = quest_;
    }
    return Instantiate(e, at, math::Identity());
  }

  std::vector<Enemy*> enemies() const { return FindObjectsOfType<Enemy>(); }
  std::vector<Enemy*> liveEnemies() const {
    std::vector<Enemy*> out;
    for (Enemy* e : enemies())
      if (!e->isdead) out.push_back(e);
    return out;
  }
  std::vector<Boss*> bosses() const { return FindObjectsOfType<Boss>(); }
  QuestManager& director() const { return *quest_; }

  std::shared_ptr<EnemyWarrior> record;
  bool testLevel = false;
  int levelNo = 0;
  bool withCastle = true;
  // Full castle health from a settings record in the scene (0: the built-in default).
  int castleHealth = 0;
  Wallet* wallet = nullptr;
  PlayerData* playerData = nullptr;
  GameUI* hud = nullptr;
  MenuUI* menu = nullptr;
  MainBuild* castle = nullptr;

 private:
  TestWorld& world_;
  QuestManager* quest_ = nullptr;
};

}  // namespace rp::test
