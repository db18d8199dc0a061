/*
 * Keeps a battle going at a steady size so that benchmarks can measure it. The constructor saves
 * the defenders as bought, starts the level, stops the director's coroutines and collects its
 * enemy groups and boss as templates. The caller then mixes steps with calls to refill(), which
 * replaces the dead, and asks Running() whether the level is still in play. The list of living
 * enemies is shared with the spear stream, which takes its targets from it.
 */
#include "bench/support/SiegeLevel.h"

#include "app/Assets.h"
#include "app/scenes/content/DefenderContent.h"
#include "bench/support/SpearStream.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "services/save/SaveKeys.h"

namespace rp {

EngineOptions SiegeLevel::HeadlessOptions() {
  EngineOptions o;
  o.headless = true;
  o.screenLayer = false;
  return o;
}

SiegeLevel::SiegeLevel(Engine& engine, int enemies, int spears) : wantedEnemies_(enemies), play_(engine) {
  Debug::SetPrintLevel(LogLevel::Error);
  // Comes before start() so that the level finds the defenders already bought.
  BuyEverySlot();
  play_.start();
  QuestManager& director = *QuestManager::Instance;
  director.StopAllCoroutines();
  // The castle must outlast the benchmark: attackers still die on it and are replaced.
  MainBuild::Instance->health = MainBuild::Instance->totalHealth = 1 << 30;
  // These pointers refer to the director's own prefabs, not to copies. If several quests have a
  // boss, the last one is used.
  for (const Quest& q : director._quest) {
    for (const auto& g : q.WavePrefabs) groups_.push_back(g.get());
    if (q.BossPrefab) boss_ = q.BossPrefab->gameObject();
  }
  auto* stream = GameObject::Create("SpearStream")->AddComponent<SpearStream>();
  stream->wanted = spears;
  // Passed by address, so the stream sees each change refill() makes.
  stream->targets = &alive_;
  for (WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>())
    if (w->projectiles) stream->throwers.emplace_back(w);
  stream_ = stream;
}

// Every defender of the authored lines on the field (the store is the engine's own).
void SiegeLevel::BuyEverySlot() {
  const DefenderContent content = DefenderContent::Load(AssetDir() / "defenders");
  for (const auto* line : {&content.sword, &content.spear})
    for (const auto& unit : line->units) PlayerPrefs::SetInt(keys::Key(keys::kWarriorEnable, unit.id), 1);
  for (const auto& unit : content.archers.units)
    PlayerPrefs::SetInt(keys::Key(keys::kArcherEnable, unit.id), 1);
}

void SiegeLevel::refill() {
  std::erase_if(alive_, [](const Ref<Enemy>& e) { return !e || e->isdead; });
  std::erase_if(bosses_, [](const Ref<Boss>& b) { return !b || b->isdead; });
  // Groups are taken in turn and added whole, so the count can pass the target: at 299 of 300, a
  // group of four gives 303.
  while (static_cast<int>(alive_.size()) < wantedEnemies_ && !groups_.empty()) {
    const GameObject* g = groups_[next_++ % groups_.size()];
    // The counter has already moved on: 1 gives x 11, z 16 and 2 gives x 12, z 23. A place repeats
    // only after 120 groups.
    const Vector3 at(10.0f + static_cast<float>(next_ % 20), -0.8f,
                     9.0f + static_cast<float>((next_ * 7) % 24));
    GameObject* copy = Instantiate(g, at, math::Identity());
    const std::vector<Enemy*> added = copy->GetComponentsInChildren<Enemy>();
    for (Enemy* e : added) alive_.emplace_back(e);
    // So that the kills never add up to a win.
    QuestManager::Instance->totalEnemies += static_cast<int>(added.size());
  }
  while (boss_ != nullptr && static_cast<int>(bosses_.size()) < kBosses) {
    // Placed by the number still alive: with two left, the next stands at z 20.
    const float z = 10.0f + 5.0f * static_cast<float>(bosses_.size());
    GameObject* copy = Instantiate(boss_, Vector3(30.0f, -0.8f, z), math::Identity());
    bosses_.emplace_back(copy->GetComponent<Boss>());
  }
  // As a healing tower would, now and then: the fight in front of the castle never stops.
  if (++refills_ % 6 == 0) {
    for (WarriorsCoreUpgrade* line : FindObjectsOfType<WarriorsCoreUpgrade>()) line->CheckWarriors();
    for (ArcherCoreUpgrade* line : FindObjectsOfType<ArcherCoreUpgrade>()) line->CheckArchers();
  }
}

bool SiegeLevel::Running() {
  // The instance is tested before phase3 is read through it.
  return Time::timeScale() > 0.0f && !QuestManager::isWinner && !MainBuild::Isdead &&
         QuestManager::Instance && !QuestManager::Instance->phase3;
}

std::size_t SiegeLevel::spearsInFlight() const {
  return stream_ ? stream_->inFlight() : 0;
}

}  // namespace rp
