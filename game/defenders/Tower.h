#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class Animator;
class ArcherCoreUpgrade;
class AudioSource;
class Wallet;
class WarriorsCoreUpgrade;

// One of the four tower sites beside the castle wall. Built, it works on its own: the healing kind
// brings back two fallen warriors and a fallen archer every 6 s, the gold kind pays 20 gold every 5 s
// while the castle stands, and the arrow tower's own object shoots. Empty, it shows its marker.
class Tower : public Behaviour {
 public:
  static constexpr int kHealing = 0;
  static constexpr int kAuthored = 1;
  static constexpr int kGold = 2;

  // The kind built: 0 healing, 1 the authored effect, 2 gold.
  int activatorId = 0;
  // Shown while the site is empty.
  Ref<GameObject> pickUpParticle;
  // The gold kind's coin, fired with "in" at every payment.
  Ref<Animator> _coinAddAnim;
  // The visible tower of each kind.
  std::vector<Ref<GameObject>> towerSpells;
  std::vector<Ref<WarriorsCoreUpgrade>> _warriorCoreUpgrades;
  Ref<ArcherCoreUpgrade> _archerCoreUpgrades;
  Ref<Wallet> _wallet;
  bool isActive = false;
  // Seconds to the next action; a timer at 0 acts at once.
  float timer = 0.0f;
  // The build sound, on the site's parent.
  Ref<AudioSource> _audioSource;
  // The gold kind's payment and the two kinds' intervals.
  int goldAmount = 20;
  float goldInterval = 5.0f;
  float healInterval = 6.0f;

  void Start() override;
  void Update() override;

  void ActivateTower(int id);
  void DeleteTower();

 private:
  void payGold();
  void heal();
  void show(int kind);
};

}  // namespace rp
