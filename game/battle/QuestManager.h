#pragma once

#include <vector>

#include "engine/Engine.h"
#include "game/battle/Quest.h"
#include "game/state/PlayerData.h"

namespace rp {

class LevelMenu;
class ParticleSystem;
class Wallet;

// Runs a level: chooses the level definition for the player's level counter, spawns its waves of
// enemy groups and its bosses at rotating spawn points, and keeps the counts that decide the win. Its
// development switch `testLevel` stands `LevelNo` in for the player's level counter.
class QuestManager : public Behaviour, public PlayerData::FixedLevel {
 public:
  static Ref<QuestManager> Instance;

  // Progress-bar values of the three kill phases.
  static constexpr float kPhase1Progress = 0.35714287f;
  static constexpr float kPhase2Progress = 0.6896551f;

  Ref<Transform> Target;
  float delayTime = 1.0f;
  std::vector<Ref<Transform>> _points;
  // The shared red and green death effects of enemies without their own.
  Ref<ParticleSystem> deadParticles;
  Ref<ParticleSystem> greenDeadParticles;
  bool isCount = false;
  bool phase1 = false;
  bool phase2 = false;
  bool phase3 = false;
  bool testLevel = false;
  int totalEnemies = 0;
  int LevelNo = 0;
  std::vector<Quest> _quest;
  Ref<LevelMenu> _menuUI;
  int _tempTotalEnemies = 0;
  int _tempTotalBoss = 0;
  int _tempWave = 0;
  int _tempBossWave = 0;
  int _tempBoos = 0;
  int bossCreated = 0;
  Ref<PlayerData> _playerData;
  int _groupCouner = 0;
  int _tempPoint = 0;
  Ref<Wallet> _wallet;
  static bool isWinner;
  int _waveLevel = 0;
  // Kills of this level, raised by the dying enemies and bosses; the enemies' count is reset with the
  // level.
  int countEnemyUnit = 0;
  int countBossUnit = 0;
  // The boss drop lying on the field, removed when the level is reset in place.
  Ref<GameObject> coinPickup;

  void Awake() override;
  void Start() override;

  // One spawn step; a run starts the next run at its end while waves remain.
  Routine ceateEnemies();
  // Starts the spawn routine on this director, replacing a run that is still going.
  void StartSpawning();
  void CheckWaveLevel();
  void SetEnemyTarget();
  // End-of-waves step (not the win).
  void PlayerWinner();
  void resetValue();
  void startCreateEnemy();
  void AdsPlayerContinue();
  void PlayBGMusic();

  // The kill-progress rule, applied once by every dying enemy and boss.
  void EnemyKillProgress();
  void BossKillProgress(bool walkedIntoCastle);

  // The boss schedule: the wave index with which the next boss comes, given the level's waves and
  // bosses, the bosses made so far and the index scheduled before (kept once the schedule runs out).
  static int BossWave(int waves, int bosses, int created, int previous);

  // The definition being played, or null when the list is empty.
  const Quest* currentQuest() const;
  bool spawning() const { return _spawnRoutine != 0; }

  std::optional<int> fixedLevel() const override;

 private:
  int levelCounter() const;
  void spawnStep(const Quest& quest);
  void showProgress(float value);
  void winAfter(float delaySeconds);
  // The delayed step of the kill-progress rule: opens the win window.
  void delayWinner(int run);
  void callWinner(int run);

  // Hooks of the collaborators that arrive with their own subsystems.
  void sfxPlay(int number);
  void recheckDefenders();
  void removeRandomChest();

  RoutineId _spawnRoutine = 0;
  // Bumped by every reset, so that a win scheduled in the previous level cannot land in the next.
  int _levelRun = 0;
};

}  // namespace rp
