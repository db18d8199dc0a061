#pragma once

#include "engine/Engine.h"
#include "services/ads/RewardGrants.h"

namespace rp {

class AdsButton;
class ArcherCoreUpgrade;
class CanonUpgrade;
class QuestManager;
class Wallet;
class WarriorsCoreUpgrade;

// Pays the reward of a watched video in the game scene: boosts, gold and gems, a chest's amounts, a
// free upgrade, the double level reward, offline earnings and the level skip. It takes the ads
// manager's grants while the scene lives, and rolls what the next chest video pays.
class NewAdManager : public Behaviour, public RewardGrants {
 public:
  static Ref<NewAdManager> Instance;

  // The timed boosts (double speed, triple gold).
  Ref<AdsButton> _boosts;
  Ref<WarriorsCoreUpgrade> warriorUpgrade;
  Ref<WarriorsCoreUpgrade> spearUpgrade;
  Ref<ArcherCoreUpgrade> archerUpgrade;
  Ref<CanonUpgrade> canonUpgrade;
  Ref<QuestManager> _questManager;
  Ref<Wallet> _wallet;
  // What the next chest video pays.
  int RandomChestOfGold = 0;
  int RandomChestOfGems = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Draws the next chest's gold and gems from the settings' ranges (upper bounds excluded).
  void SetRandomMoney();
  void Grant(RewardFlag flag) override;

 private:
  void giveGold();
  void skipLevel();
  void addMoney(float amount);
  void addGems(int amount);
  AdsButton* boosts();
};

}  // namespace rp
