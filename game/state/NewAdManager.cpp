/*
 * Pays out the rewards of videos. Awake registers this object with the ad service as the receiver
 * of grants, and Grant then sends each reward flag to the wallet, the timed boosts, an upgrade,
 * the HUD or the menu. Most of these partners may be absent from a scene, so each path checks its
 * own and gives nothing when it is missing. Chest amounts are rolled ahead of time, and a level
 * skip also saves progress and leads to a reload.
 */
#include "game/state/NewAdManager.h"

#include "game/battle/LevelEnd.h"
#include "game/battle/LevelHud.h"
#include "game/battle/LevelMenu.h"
#include "game/battle/QuestManager.h"
#include "game/spells/AdsButton.h"
#include "game/state/PlayerData.h"
#include "game/state/Wallet.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/CanonUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "services/ads/Advertisements.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"

namespace rp {

Ref<NewAdManager> NewAdManager::Instance;

void NewAdManager::Awake() {
  RegisterInstance(Instance, this);
  if (Advertisements* ads = Advertisements::Instance()) ads->setGrants(this);
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  if (!_questManager) _questManager = FindObjectOfType<QuestManager>();
}

void NewAdManager::Start() {
  SetRandomMoney();
}

void NewAdManager::OnDestroy() {
  Advertisements* ads = Advertisements::Instance();
  // Unregisters only while the ad service still points here, so a manager that registered later
  // keeps its place.
  if (ads != nullptr && ads->grants() == this) ads->setGrants(nullptr);
}

AdsButton* NewAdManager::boosts() {
  // Looked up on first need and kept; while none is found, each call tries again and returns null,
  // which callers must check.
  if (!_boosts) _boosts = AdsButton::Instance;
  if (!_boosts) Debug::LogWarning("NewAdManager: no timed boosts in the scene; the boost is not granted");
  return _boosts.get();
}

// Rolls both chests at once, at Start and after either chest is granted, so a grant pays the
// amount already held in the field.
void NewAdManager::SetRandomMoney() {
  const GetIds& s = GetIds::Current();
  RandomChestOfGold = Random::Range(s.chestGoldMin, s.chestGoldMax);
  RandomChestOfGems = Random::Range(s.chestGemsMin, s.chestGemsMax);
}

void NewAdManager::addMoney(float amount) {
  if (_wallet) {
    _wallet->SetMoney(amount);
  } else {
    Debug::LogError("NewAdManager: no wallet in the scene; a video's gold is lost");
  }
}

void NewAdManager::addGems(int amount) {
  if (_wallet) {
    _wallet->SetGems(amount);
  } else {
    Debug::LogError("NewAdManager: no wallet in the scene; a video's gems are lost");
  }
}

// Serves the differing upgrade types through the one method they share, UseUpgrade; the name is
// used only in the warning.
template <class T>
static void Upgrade(const Ref<T>& upgrade, const char* name) {
  if (upgrade) {
    upgrade->UseUpgrade();
  } else {
    Debug::LogWarning(std::string("NewAdManager: no ") + name + " upgrade in the scene");
  }
}

void NewAdManager::Grant(RewardFlag flag) {
  switch (flag) {
    case RewardFlag::time_2x:
      if (AdsButton* boosts = this->boosts()) boosts->GrantTimeX2();
      break;
    case RewardFlag::gold_3x:
      if (AdsButton* boosts = this->boosts()) boosts->GrantGoldX3();
      break;
    case RewardFlag::give_1kGold:
      giveGold();
      break;
    case RewardFlag::give_Gems:
      addGems(GetIds::Current().Gems_Reward_Amt);
      break;
    case RewardFlag::giveRandCoin:
      addMoney(static_cast<float>(RandomChestOfGold));
      // Must follow the payment, because the roll overwrites the amount just paid. It replaces the
      // gem amount as well.
      SetRandomMoney();
      break;
    case RewardFlag::giveRandGems:
      addGems(RandomChestOfGems);
      SetRandomMoney();
      break;
    case RewardFlag::upgradeWarrior:
      Upgrade(warriorUpgrade, "sword");
      break;
    case RewardFlag::upgradeSpear:
      Upgrade(spearUpgrade, "spear");
      break;
    case RewardFlag::upgradeArcher:
      Upgrade(archerUpgrade, "archer");
      break;
    case RewardFlag::upgradeCanon:
      Upgrade(canonUpgrade, "catapult");
      break;
    case RewardFlag::coins_2x:
      if (LevelHud* hud = LevelHud::Instance) hud->completeRewardedCoin();
      break;
    case RewardFlag::offlineEarn:
      // The amount comes from the menu itself, so without a menu nothing is paid; it is read
      // before the window closes.
      if (LevelMenu* menu = LevelMenu::Instance) {
        addMoney(static_cast<float>(menu->offlineEarnings()));
        menu->CloseOfflineEarn();
      }
      break;
    case RewardFlag::levelSkip:
      skipLevel();
      break;
  }
}

void NewAdManager::giveGold() {
  // The multiplier grows for the rest of the run, so the settings record is changed in place.
  GetIds* settings = GetIds::Instance;
  const GetIds& s = GetIds::Current();
  // Pays with the multiplier as it stands and raises it afterwards. With an amount of 1000, a
  // multiplier of 2 and a maximum of 5, this pays 2000, then the multiplier becomes 3 and the menu
  // shows "+3K". At the maximum it stays put.
  addMoney(static_cast<float>(s.Coin_Reward_Amt) * static_cast<float>(s.Coin_Reward_Mul));
  if (settings == nullptr) return;
  if (settings->Coin_Reward_Mul < settings->Coin_Reward_MaxMultiplier) settings->Coin_Reward_Mul += 1;
  if (LevelMenu* menu = LevelMenu::Instance)
    menu->showGoldReward("+" + std::to_string(settings->Coin_Reward_Mul) + "K");
}

void NewAdManager::skipLevel() {
  // The director and the level end only supply figures for the analytics event; where one is
  // missing, zeros are sent and the skip still goes ahead.
  const QuestManager* director = _questManager ? _questManager.get() : QuestManager::Instance.get();
  const LevelEnd* end = LevelEnd::Instance;
  {
    // The advance and the start of the next level are saved together.
    PlayerPrefs::Batch skip;
    if (PlayerData* player = PlayerData::Instance) {
      player->SetLevel();
    } else {
      Debug::LogError("NewAdManager: no level holder; the level cannot be skipped");
      // Leaves before anything is set: the level stays, no event is sent and no reload starts.
      return;
    }
    PlayerPrefs::SetInt(keys::kNextLevel, 1);
  }
  if (AppMetEvents* events = AppMetEvents::Instance)
    events->LevelFailedEvent(PlayerData::DisplayLevel(), director ? director->_tempTotalEnemies : 0,
                             director ? director->_tempTotalBoss : 0, director ? director->countEnemyUnit : 0,
                             director ? director->countBossUnit : 0, end ? end->_gameTimer : 0.0f, "YES");
  // Time may be frozen by an open window, so it is set running before the loading screen or the
  // reload begins.
  Time::setTimeScale(1.0f);
  if (LevelHud* hud = LevelHud::Instance) {
    hud->showLoadingScreen();
  } else {
    LevelEnd::ReloadGameScene();
  }
}

}  // namespace rp
