/*
 * Runs a level from its definition to the win: it chooses the definition, wires targets into its
 * templates, spawns groups and bosses wave by wave, and turns kills into progress. StartSpawning
 * launches ceateEnemies, which makes one pass and then starts itself again until the waves are
 * out. Dying units report through EnemyKillProgress and BossKillProgress, which share the kill
 * counts, the phase flags and the number of living bosses. Templates must be wired before a group
 * is copied from them, and a delayed win carries the run number so that an in-place reset cancels
 * it.
 */
#include "game/battle/QuestManager.h"

#include <cmath>
#include <string>

#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/battle/LevelHud.h"
#include "game/battle/LevelMenu.h"
#include "game/battle/MainBuild.h"
#include "game/battle/RandomChest.h"
#include "game/state/AudioManager.h"
#include "game/state/GameFlags.h"
#include "game/state/Wallet.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "services/save/SaveKeys.h"

namespace rp {

Ref<QuestManager> QuestManager::Instance;
bool QuestManager::isWinner = false;
const ClassWideFields kClassWideFields(QuestManager::isWinner);

void QuestManager::Awake() {
  if (RegisterInstance(Instance, this)) PlayerData::RegisterFixedLevel(this);
  // Static, so a win from the previous scene would otherwise carry over into this level.
  isWinner = false;
}

std::optional<int> QuestManager::fixedLevel() const {
  if (!testLevel) return std::nullopt;
  return LevelNo;
}

void QuestManager::Start() {
  if (!_playerData) _playerData = FindObjectOfType<PlayerData>();
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  if (!_menuUI) _menuUI = FindObjectOfType<LevelMenu>();
  delayTime = 1.0f;
  // A saved wave level serves a single start and is deleted below; without one the level counter
  // decides. The index is checked because the save may name a definition that the list does not
  // hold.
  if (PlayerPrefs::HasKey(keys::kWaveLevelContinue)) {
    _waveLevel = testLevel ? LevelNo : PlayerPrefs::GetInt(keys::kWaveLevelContinue);
    if (_waveLevel < 0 || _waveLevel >= static_cast<int>(_quest.size())) {
      Debug::LogWarning("saved wave level " + std::to_string(_waveLevel) +
                        " is not a level definition; choosing one");
      CheckWaveLevel();
    }
    if (!PlayerPrefs::HasKey(keys::kNextLevel) && _menuUI) _menuUI->StartGame();
    PlayerPrefs::DeleteKey(keys::kWaveLevelContinue);
  } else {
    CheckWaveLevel();
  }
  SetEnemyTarget();
}

int QuestManager::levelCounter() const {
  return _playerData ? _playerData->GetLevel() : PlayerData::CurrentLevel();
}

// Null stands for an empty list as well as an index out of range, so callers test the result
// before they read the waves.
const Quest* QuestManager::currentQuest() const {
  if (_waveLevel < 0 || _waveLevel >= static_cast<int>(_quest.size())) return nullptr;
  return &_quest[static_cast<std::size_t>(_waveLevel)];
}

// A level inside the list plays its own definition. With 40 definitions, level 50 is replaced by a
// draw from index 15 up, and level 61, being more than 20 past the end, by a draw from index 25
// up. Each call beyond the list draws anew, so the result can change between calls.
void QuestManager::CheckWaveLevel() {
  const int n = static_cast<int>(_quest.size());
  if (n == 0) {
    Debug::LogError("the level director has no level definitions");
    _waveLevel = 0;
    return;
  }
  const int level = levelCounter();
  if (level < n) {
    // A negative counter (a damaged save) plays the first level.
    _waveLevel = level < 0 ? 0 : level;
    return;
  }
  // Beyond the list: replay one of the last 25 (the last 15 once far beyond). A short list draws from
  // all it has rather than from indices below 0.
  const int span = level <= n + 20 ? 25 : 15;
  if (n < span)
    Debug::LogWarning("only " + std::to_string(n) + " level definitions; replaying from all of them");
  const int first = n < span ? 0 : n - span;
  _waveLevel = Random::Range(first, n);
}

// Writes to the templates, not to spawned units, so it has to run before spawnStep copies a group.
void QuestManager::SetEnemyTarget() {
  const Quest* quest = currentQuest();
  if (quest == nullptr) return;
  for (const Ref<GameObject>& group : quest->WavePrefabs) {
    if (!group) continue;
    for (Enemy* enemy : group->GetComponentsInChildren<Enemy>(true)) {
      if (!isCount) _tempTotalEnemies += 1;
      enemy->Target = Target;
      enemy->_questManager = this;
    }
  }
  // Set after the loop, so one call counts the whole level and later calls only renew the
  // references. resetValue clears it for the next count.
  isCount = true;
  _tempTotalBoss = quest->Boss;
  if (quest->Boss >= 1 && quest->BossPrefab) {
    quest->BossPrefab->Target = Target;
    quest->BossPrefab->_wallet = _wallet;
    quest->BossPrefab->_questManager = this;
  }
}

void QuestManager::StartSpawning() {
  // A loop that is still running is stopped first; two at once would share the wave counters and
  // spawn too fast.
  StopCoroutine(_spawnRoutine);
  _spawnRoutine = 0;
  _spawnRoutine = StartCoroutine(ceateEnemies());
}

// With delayTime at 1, each wave takes two passes. The first finds _groupCouner at 0 and spawns
// the group, which raises it to 1; the second finds 1, sets it back to 0 and moves to the next
// wave. A group therefore comes about every two seconds.
Routine QuestManager::ceateEnemies() {
  // Nothing comes while play is held (the tutorial, the pause window); a single frame's wait would
  // let the first group through.
  while (!GameFlags::IsGame) co_await NextFrame();
  if (isWinner) co_await NextFrame();
  co_await WaitForSeconds(delayTime);
  const Quest* quest = currentQuest();
  if (quest == nullptr) {
    _spawnRoutine = 0;
    co_return;
  }
  if (static_cast<float>(_groupCouner) < delayTime) {
    if (_tempWave < quest->Wave) spawnStep(*quest);
  } else {
    _groupCouner = 0;
    _tempWave += 1;
  }
  PlayerWinner();
  quest = currentQuest();  // the end-of-waves step may have drawn another definition
  if (quest != nullptr && _tempWave < quest->Wave) {
    _spawnRoutine = StartCoroutine(ceateEnemies());
  } else {
    _spawnRoutine = 0;
  }
}

void QuestManager::spawnStep(const Quest& quest) {
  if (_points.empty()) {
    Debug::LogError("the level director has no spawn points");
    return;
  }
  // Advanced before use and wrapped at the end, so groups take the spawn points in turn.
  _tempPoint += 1;
  if (_tempPoint >= static_cast<int>(_points.size())) _tempPoint = 0;
  const Ref<Transform>& point = _points[static_cast<std::size_t>(_tempPoint)];
  const Vector3 at = point ? point->position() : transform()->position();
  const std::size_t wave = static_cast<std::size_t>(_tempWave);
  const GameObject* group = wave < quest.WavePrefabs.size() ? quest.WavePrefabs[wave].get() : nullptr;
  if (group == nullptr) {
    Debug::LogWarning("level definition " + std::to_string(_waveLevel) + " has no group for wave " +
                      std::to_string(_tempWave));
  } else if (GameObject* copy = Instantiate(group, at, math::Identity())) {
    // Counted from the copy itself, so the total grows as groups arrive and covers only enemies
    // that were really spawned.
    totalEnemies += static_cast<int>(copy->GetComponentsInChildren<Enemy>(true).size());
  }
  // Raised even when the group is missing, so that such a wave passes empty instead of holding up
  // the loop.
  _groupCouner += 1;
  _tempBossWave = BossWave(quest.Wave, quest.Boss, bossCreated, _tempBossWave);
  if (quest.Boss >= 1 && _tempWave == _tempBossWave) {
    if (!quest.BossPrefab) {
      Debug::LogWarning("level definition " + std::to_string(_waveLevel) +
                        " has bosses but no boss template");
      return;
    }
    Instantiate(quest.BossPrefab->gameObject(), at, math::Identity());
    _tempBoos += 1;
    bossCreated += 1;
  }
}

// Gives the zero-based wave at which the next boss is due. With 20 waves and 4 bosses r is 5, so
// the bosses come at waves 5, 8, 13 and 18; after the fourth the result is 23, which is past the
// last wave. A single boss comes a third of the way in.
int QuestManager::BossWave(int waves, int bosses, int created, int previous) {
  if (bosses < 1) return previous;  // no schedule without bosses (and no division by 0)
  if (bosses == 1) return waves / 3;
  const int r = waves / bosses;
  if (created == 0) return r;
  if (created <= 10) return (created + 1) * r - 2;
  return previous;
}

// Opens no win window; callWinner does that. It acts once the last wave is out and the level is
// still undecided, when it chooses the definition again and rewires its templates.
void QuestManager::PlayerWinner() {
  const Quest* quest = currentQuest();
  if (quest == nullptr) return;
  if (_tempWave == quest->Wave && !isWinner && !MainBuild::Isdead) {
    CheckWaveLevel();
    _groupCouner = 0;
    SetEnemyTarget();
  }
}

void QuestManager::showProgress(float value) {
  if (LevelHud* hud = LevelHud::Instance) hud->setLevelProgress(value);
}

// With 30 enemies spawned the marks lie at 10, 20 and 30 kills. The branches exclude each other,
// so one kill passes at most one mark. The last mark also waits until no boss is alive; if one is,
// BossKillProgress finishes the level instead.
void QuestManager::EnemyKillProgress() {
  const int c = ++countEnemyUnit;
  const int total = totalEnemies;
  const int twoThirds = static_cast<int>(std::nearbyint(static_cast<float>(total) / 1.5f));
  if (c >= total / 3 && !phase1) {
    sfxPlay(13);
    phase1 = true;
    showProgress(kPhase1Progress);
  } else if (c >= twoThirds && !phase2) {
    sfxPlay(13);
    phase2 = true;
    showProgress(kPhase2Progress);
  } else if (c >= total && !phase3 && _tempBoos <= 0) {
    phase3 = true;
    showProgress(1.0f);
    winAfter(2.0f);
  }
}

// Wins only when the spawned enemies are dead too, and phase3 keeps the two kill reports from both
// calling the win. A boss that reached the castle wins the level at once, while a slain one leaves
// three seconds first.
void QuestManager::BossKillProgress(bool walkedIntoCastle) {
  countBossUnit += 1;
  _tempBoos -= 1;
  if (countEnemyUnit >= totalEnemies && _tempBoos <= 0 && !phase3) {
    phase3 = true;
    showProgress(1.0f);
    if (walkedIntoCastle) {
      callWinner(_levelRun);
    } else {
      winAfter(3.0f);
    }
  }
}

void QuestManager::winAfter(float delaySeconds) {
  // Run by the director, not by the dying unit: the unit is removed (and its routines stopped by its
  // hit flash) before the delay is over.
  const int run = _levelRun;
  Invoke([this, run] { delayWinner(run); }, delaySeconds);
}

void QuestManager::delayWinner(int run) {
  Debug::LogWarning("Delay Winner is run");
  callWinner(run);
}

void QuestManager::callWinner(int run) {
  if (run != _levelRun) return;  // the level was reset in place meanwhile
  // A castle that fell in the meantime lost the level; the win does not open over the failed window.
  if (MainBuild::Isdead) return;
  if (LevelHud::Instance) LevelHud::Instance->PlayerWinner();
}

// The order matters: the level counter moves first because CheckWaveLevel reads it, and isCount
// and the enemy total are cleared before SetEnemyTarget counts the new level.
void QuestManager::resetValue() {
  isCount = false;
  _tempTotalEnemies = 0;
  totalEnemies = 0;
  if (_playerData) {
    _playerData->SetLevel();
  } else {
    Debug::LogWarning("resetValue: no level holder in the scene; the level counter stays");
  }
  CheckWaveLevel();
  SetEnemyTarget();
  phase1 = false;
  phase2 = false;
  phase3 = false;
  _tempBoos = 0;
  _tempWave = 0;
  // Cancels a win still waiting in winAfter: it holds the old number, so callWinner drops it.
  _levelRun += 1;
  countEnemyUnit = 0;
  if (coinPickup) Destroy(coinPickup.get());
  removeRandomChest();
}

void QuestManager::startCreateEnemy() {
  // Both flags are cleared before spawning starts, because either one would keep the play timer
  // and the end-of-waves step from working.
  MainBuild::Isdead = false;
  isWinner = false;
  recheckDefenders();
  if (LevelHud* hud = LevelHud::Instance) {
    hud->setLevelProgress(0.0f);
    hud->showLevelNumber(PlayerData::DisplayLevel());
  }
  sfxPlay(7);
  Invoke([this] { PlayBGMusic(); }, 2.0f);
  // The loop waits delayTime before it reads the definition, so the choice and the wiring below
  // are still in time for the first group.
  StartSpawning();
  CheckWaveLevel();
  SetEnemyTarget();
}

// Takes the same reset and start as LevelEnd::Continue, but removes the units on the field first.
void QuestManager::AdsPlayerContinue() {
  if (LevelHud* hud = LevelHud::Instance) hud->hideDeadWindow();
  // The field is cleared with the groups the enemies came in.
  for (Enemy* enemy : FindObjectsOfType<Enemy>()) Destroy(enemy->transform()->root()->gameObject());
  for (rp::Boss* boss : FindObjectsOfType<rp::Boss>()) Destroy(boss->gameObject());
  resetValue();
  startCreateEnemy();
}

void QuestManager::PlayBGMusic() {
  if (AudioManager::Instance) AudioManager::Instance->PlayBGMusic();
}

// Sound effects 7 (level start) and 13 (a kill phase reached).
void QuestManager::sfxPlay(int number) {
  if (AudioManager::Instance) AudioManager::Instance->SFXPlay(number);
}

// Every bought defender gets its line's numbers back, and the fill-row buttons wait for the next fall.
void QuestManager::recheckDefenders() {
  for (WarriorsCoreUpgrade* line : FindObjectsOfType<WarriorsCoreUpgrade>()) {
    line->CheckWarriors();
    line->ClearDeathCheck();
  }
  for (ArcherCoreUpgrade* line : FindObjectsOfType<ArcherCoreUpgrade>()) line->CheckArchers();
}

void QuestManager::removeRandomChest() {
  if (RandomChest* chests = RandomChest::Instance) chests->RemoveChest();
}

}  // namespace rp
