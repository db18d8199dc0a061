/*
 * Turns button presses and level events into window changes, clock changes and calls to the level
 * end or the ad service. Modal windows set isPopUp and usually stop the clock, and closeWindow
 * undoes both. A rewarded offer raises a flag that names its reward and asks for a video; the
 * reward itself is not granted here. When no video is ready, the offers share noVideo. Awake must
 * run before Start, because it finds the wallet and loads the counters that Start uses.
 */
#include "ui/GameUI.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/LevelEnd.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/battle/RandomChest.h"
#include "game/state/AudioManager.h"
#include "game/state/PlayerData.h"
#include "game/state/TimeLastSession.h"
#include "game/state/Wallet.h"
#include "game/upgrades/CanonUpgrade.h"
#include "game/upgrades/LineUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "services/ads/AdsAvailability.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"
#include "services/settings/GetIds.h"
#include "ui/CountUp.h"
#include "ui/MenuUI.h"
#include "ui/WindowsUI.h"

namespace rp {

Ref<GameUI> GameUI::Instance;
int GameUI::rateCouner = 0;
int GameUI::rateOpenCouner = 0;
const ClassWideFields kClassWideFields(GameUI::rateCouner, GameUI::rateOpenCouner);

namespace {

constexpr const char* kRewarded = "rewarded";

AppMetEvents* Events() {
  return AppMetEvents::Instance;
}

bool Connection() {
  return GetIds::Current().NetworkAvailabilty;
}

bool Active(const Ref<UiWindow>& window) {
  return window && window->gameObject()->activeInHierarchy();
}

}  // namespace

// --- creation -------------------------------------------------------------------------------------------

void GameUI::Awake() {
  // A fresh level screen has none of its windows open.
  if (RegisterInstance(Instance, this)) _isPause = isPopUp = _isShop = false;
  // The same object is registered under its base type too, so code that knows only LevelHud can
  // find it.
  RegisterInstance(LevelHud::Instance, static_cast<LevelHud*>(this));
  setLevelProgress(0.0f);
  // The menu shows the bar when a level starts.
  if (levelSlider) levelSlider->gameObject()->SetActive(false);
  if (LoadingScreen) LoadingScreen->SetActive(false);
  restartSettingsDownload();
  // References that were set beforehand are kept; the search only fills the gaps.
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  if (!_timelastSession) _timelastSession = FindObjectOfType<TimeLastSession>();
  rateCouner = SavedInt::Get(keys::kRateCouner, SavedInt::kCount);
  rateOpenCouner = SavedInt::Get(keys::kRateOpenCouner, SavedInt::kCount);
}

void GameUI::Start() {
  for (const Ref<UiWindow>* window : {&DeadWindow, &AdsWindowsUI, &HeaderAdsUI, &CanonComingUI, &RateUsUI,
                                      &PauseWindow, &WinnerWindow, &FailedWindow})
    hide(*window);
  // A marker nothing depends on; every save carries it from the first level screen on.
  if (!PlayerPrefs::HasKey(keys::kTutorialMarker)) PlayerPrefs::SetInt(keys::kTutorialMarker, 1);
  showLevelNumber(PlayerData::DisplayLevel());
  if (_wallet) {
    // The labels are filled once by hand here, since the listeners below report later changes.
    if (_MoneyDisplayText) _MoneyDisplayText->text = std::to_string(_wallet->GetMoney());
    if (gemDispalyText) gemDispalyText->text = std::to_string(_wallet->GetGems());
    _wallet->GemsChange.AddListener([this](int total) { showGems(total); }, this);
    _wallet->MoneyChange.AddListener([this](float total) { showMoney(total); }, this);
  } else {
    Debug::LogWarning("GameUI: no wallet in the scene; the balances are not shown");
  }
  // Asks for a rating after three counted returns to the menu. The second counter goes up with
  // each opening, so this check opens the window at 0, 1 and 2 earlier showings, three times per
  // save at most.
  if (rateCouner > 2 && rateOpenCouner <= 2) OpenRateWindow();
}

void GameUI::OnApplicationFocus(bool focused) {
  // PauseActive is a toggle, so these guards decide whether it may be called at all. IsGame is
  // false while the pause window is open, which keeps a second loss of focus from starting the
  // game again.
  if (focused || _isShop || !MenuUI::IsGame || MainBuild::Isdead || QuestManager::isWinner || isPopUp) return;
  PauseActive();
}

// --- helpers --------------------------------------------------------------------------------------------

void GameUI::show(const Ref<UiWindow>& window) {
  if (!window) return;
  window->gameObject()->SetActive(true);
  window->SetTrigger("show");
}

void GameUI::hide(const Ref<UiWindow>& window) {
  if (window) window->gameObject()->SetActive(false);
}

// The flag and the clock are restored even when the window reference is empty, so a missing window
// cannot leave the game frozen. Unlike hide, this sends a trigger and does not deactivate the
// object itself.
void GameUI::closeWindow(const Ref<UiWindow>& window, bool resume) {
  isPopUp = false;
  if (resume) Time::setTimeScale(1.0f);
  if (window) window->SetTrigger("hide");
}

// `asking` is the name of the calling method and serves the log only. Callers must be ready for
// null.
LevelEnd* GameUI::levelEnd(const char* asking) {
  LevelEnd* end = LevelEnd::Instance;
  if (end == nullptr) Debug::LogWarning(std::string(asking) + ": the scene has no level end");
  return end;
}

// The key and the field must belong together: the field is overwritten from storage, so a change
// made only in memory is dropped, and the new count is written back at once.
void GameUI::raiseCounter(const char* key, int& field) {
  // Counted from what is saved: a fresh install has none, and the first raise makes it 1.
  field = SavedInt::Get(key, SavedInt::kCount) + 1;
  PlayerPrefs::SetInt(key, field);
}

void GameUI::showMoney(float total) {
  // Rounding first takes halves away from zero, so 2.5 shows as 3; the format alone would round it
  // to the even 2.
  if (_MoneyDisplayText) _MoneyDisplayText->text = fmt::format("{:.0f}", std::round(total));
}

void GameUI::showGems(int total) {
  if (gemDispalyText) gemDispalyText->text = std::to_string(total);
}

// The search is repeated here because the object may not have existed yet when Awake looked for
// it.
void GameUI::saveSessionTime() {
  if (_timelastSession) {
    _timelastSession->SaveTime();
  } else if (TimeLastSession* session = FindObjectOfType<TimeLastSession>()) {
    session->SaveTime();
  }
}

// Shows the no-video window, which stops the clock, and then initializes the ad service again.
// `report` is false for the chest's choices, which send no event.
void GameUI::noVideo(const std::string& placement, bool report) {
  if (report && Events() != nullptr)
    Events()->AdNotAvailableEvent(kRewarded, "not_load", placement, Connection());
  OpenNoAdsWindow();
  Ads::Current().Initialize();
}

// The value is kept apart from the slider, so levelProgress can answer on a screen that has no
// bar.
void GameUI::setLevelProgress(float value) {
  _levelProgress = value;
  if (levelSlider) levelSlider->setValue(value);
}

float GameUI::levelProgress() const {
  return _levelProgress;
}

void GameUI::showLevelNumber(int oneBasedLevel) {
  _levelCaption = std::to_string(oneBasedLevel);
  if (_levelDisplayText) _levelDisplayText->text = _levelCaption;
}

std::string GameUI::levelCaption() const {
  return _levelCaption;
}

// --- hooks of subsystems that are not in the game yet ---------------------------------------------------

// The remote settings download starts again here once it exists.
void GameUI::restartSettingsDownload() {}

// The upgrade buttons refresh their video badges: the sword line alone, or every upgrade button.
void GameUI::refreshUpgradeBadges(bool allFour) {
  // The sword line is refreshed in either case; `allFour` adds the other lines and the catapult.
  if (WarriorsCoreUpgrade* sword = WarriorsCoreUpgrade::Instance) sword->CheckAdsImage();
  if (!allFour) return;
  for (LineUpgrade* line : FindObjectsOfType<LineUpgrade>()) line->CheckAdsImage();
  if (CanonUpgrade::Instance) CanonUpgrade::Instance->CheckAdsImage();
}

void GameUI::closeRandomChest() {
  if (RandomChest* chests = RandomChest::Instance) chests->Close();
}

// --- level end ------------------------------------------------------------------------------------------

void GameUI::PlayerWinner() {
  showWinPopUp();
}

void GameUI::showWinPopUp() {
  if (QuestManager::isWinner && WinnerWindow && WinnerWindow->isShown()) {
    // A second call for the same win would draw the reward again.
    Debug::LogWarning("the win window is already up; the reward is not drawn twice");
    return;
  }
  LevelEnd* end = levelEnd("PlayerWinner");
  // Without a level end there is no reward to show, so the window stays closed. LevelFailed
  // differs: it shows its window all the same.
  if (end == nullptr) return;
  // The amount is kept because completeRewardedCoin works out the doubled figure from it.
  _money = end->Win();
  _resultCaption = "Level " + std::to_string(PlayerData::DisplayLevel());
  if (_winnerDisplayText) _winnerDisplayText->text = _resultCaption;
  show(WinnerWindow);
  showEarnedStars();
  AudioManager::Play(AudioManager::kWin);
  // Switched on again for each win, since completeRewardedCoin switches it off.
  if (coinn2x_btn) coinn2x_btn->interactable = true;
  if (winnerCoinCount) {
    winnerCoinCount->CountTo(_money);
  } else if (_winnerCoinText) {
    _winnerCoinText->text = std::to_string(_money);
  }
}

int GameUI::StarsEarned(float castleHealthLeft) {
  // Both limits are strict and the lowest result is one star: 201 of 300 health earns 3, 200 earns
  // 2, and 100 earns 1.
  if (castleHealthLeft > 2.0f / 3.0f) return 3;
  return castleHealthLeft > 1.0f / 3.0f ? 2 : 1;
}

void GameUI::showEarnedStars() {
  const MainBuild* castle = MainBuild::Instance;
  // A missing castle, or one with no total health, counts as undamaged and earns three stars; this
  // also avoids a division by zero.
  const float left = castle != nullptr && castle->totalHealth > 0
                         ? static_cast<float>(castle->health) / static_cast<float>(castle->totalHealth)
                         : 1.0f;
  const int earned = StarsEarned(left);
  // Stars fill from the left: with 2 earned, indexes 0 and 1 get the default colour and index 2 is
  // dimmed. Each star present is set either way, so no colour is left over from an earlier result.
  for (std::size_t i = 0; i < winStars.size(); ++i)
    if (winStars[i])
      winStars[i]->color = static_cast<int>(i) < earned ? Color{} : Color::Rgb(60, 60, 70, 200);
}

void GameUI::LevelFailed() {
  // Only the loss handling depends on the level end; the caption, the window and the sound follow
  // without it.
  if (LevelEnd* end = levelEnd("LevelFailed")) end->Lose();
  isPopUp = true;
  _resultCaption = "Level " + std::to_string(PlayerData::DisplayLevel());
  if (_failedDisplayText) _failedDisplayText->text = _resultCaption;
  show(FailedWindow);
  AudioManager::Play(AudioManager::kLevelFailed);
  Debug::Log(_resultCaption + " failed");
}

// Changes what is shown, not what is owned. `_money` itself stays as it was, so a reward of 150
// shows as 300 and a repeated call shows 300 again, not 600.
void GameUI::completeRewardedCoin() {
  Time::setTimeScale(0.0f);
  if (winnerCoinCount) {
    winnerCoinCount->Show(_money * 2);
  } else if (_winnerCoinText) {
    _winnerCoinText->text = std::to_string(_money * 2);
  }
  if (coinn2x_btn) coinn2x_btn->interactable = false;
}

void GameUI::coin2xReward() {
  AdsAvailability& ads = Ads::Current();
  const std::string& placement = RewardIdentifier(RewardFlag::coins_2x);
  if (!ads.IsRewardVideoAvailable()) {
    noVideo(placement, true);
    return;
  }
  if (Events() != nullptr) Events()->VideoAdsStartded(kRewarded, placement, Connection());
  // The flag tells which reward the video is for, so it is raised before the video is asked for.
  // The button stays enabled until completeRewardedCoin runs, so an unfinished video can be tried
  // again.
  ads.RaiseFlag(RewardFlag::coins_2x);
  ads.ShowRewardedVideo();
}

void GameUI::nextLevel() {
  // Works on the registered screen, not on `this`, and does nothing when none is registered.
  if (GameUI* hud = Instance) hud->closePlayerWinner();
}

void GameUI::closePlayerWinner() {
  if (LevelEnd* end = levelEnd("closePlayerWinner")) end->Collect();
}

void GameUI::restartLevel() {
  if (LevelEnd* end = levelEnd("restartLevel")) end->Retry();
}

// Nothing is skipped here: the method only raises the flag and asks for the video.
void GameUI::levelSkip() {
  AdsAvailability& ads = Ads::Current();
  const std::string& placement = RewardIdentifier(RewardFlag::levelSkip);
  if (!ads.IsRewardVideoAvailable()) {
    noVideo(placement, true);
    return;
  }
  if (Events() != nullptr) Events()->VideoAdsStartded(kRewarded, placement, Connection());
  ads.RaiseFlag(RewardFlag::levelSkip);
  ads.ShowRewardedVideo();
}

void GameUI::backtoHome() {
  LevelEnd* end = levelEnd("backtoHome");
  // A press while the level is already being left is ignored; otherwise a double press would count
  // two returns to the menu.
  if (end == nullptr || end->leaving()) return;
  WindowsUI::PlayClick();
  raiseCounter(keys::kRateCouner, rateCouner);
  // Home comes before the loading screen because showing that leads to the scene reload, and the
  // level has to be settled by then.
  end->Home();
  showLoadingScreen();
}

void GameUI::showLoadingScreen() {
  if (LoadingScreen) {
    LoadingScreen->SetActive(true);
  } else {
    Debug::LogWarning("showLoadingScreen: no loading overlay; reloading the game scene directly");
    LevelEnd::ReloadGameScene();
  }
}

void GameUI::RestartGame(int id) {
  LevelEnd* end = levelEnd("RestartGame");
  if (end == nullptr || end->leaving()) return;
  refreshUpgradeBadges(false);
  WindowsUI::PlayClick();
  // Only id 0 counts towards the rate window, and only id 1 passes true to Restart. Any other id
  // passes false and is not counted.
  if (id == 0) raiseCounter(keys::kRateCouner, rateCouner);
  end->Restart(id == 1);
}

// --- pause ----------------------------------------------------------------------------------------------

void GameUI::PauseActive() {
  saveSessionTime();
  WindowsUI::PlayClick();
  // One handler both opens and closes the window, so the flag is flipped first and its new value
  // picks the branch.
  _isPause = !_isPause;
  if (_isPause) {
    show(PauseWindow);
    // The setting is read at each opening, so the button follows the settings in force at that
    // moment.
    if (contactBtn) contactBtn->SetActive(GetIds::Current().Show_ContactUs);
    MenuUI::IsGame = false;
    Time::setTimeScale(0.0f);
    return;
  }
  if (PauseWindow) PauseWindow->SetTrigger("hide");
  // A level that ended while paused stays frozen behind its result window.
  if (MainBuild::Isdead || QuestManager::isWinner) return;
  MenuUI::IsGame = true;
  Time::setTimeScale(1.0f);
}

void GameUI::ContactUsBtn() {
  Engine::Current().system<Device>().openUrl(GetIds::Current().Contact_URL);
}

// --- header bonus window --------------------------------------------------------------------------------

void GameUI::openHeaderWindow(int rewardId, std::string text) {
  // `rewardId` counts from one and must lie between 1 and 4, because the icon is picked by index
  // without a check.
  if (headerAdsIconImg) headerAdsIconImg->sprite = headerIcons[static_cast<std::size_t>(rewardId - 1)];
  if (_headerAdRewardText) _headerAdRewardText->text = std::move(text);
  Reward_id = rewardId;
  isPopUp = true;
  Time::setTimeScale(0.0f);
  show(HeaderAdsUI);
}

void GameUI::AdsAdd1k_Coins() {
  WindowsUI::PlayClick();
  const GetIds& s = GetIds::Current();
  // A multiplier below 2 counts as none: with an amount of 1000, multipliers 0 and 1 both show
  // 1000, and 3 shows 3000.
  const int amount = s.Coin_Reward_Mul < 2 ? s.Coin_Reward_Amt : s.Coin_Reward_Mul * s.Coin_Reward_Amt;
  openHeaderWindow(1, "<color=#ffdc30>+" + std::to_string(amount) + " Gold</color>");
}

void GameUI::AdsAdd_Gems() {
  WindowsUI::PlayClick();
  openHeaderWindow(2,
                   "<color=#FF00FF>+" + std::to_string(GetIds::Current().Gems_Reward_Amt) + " Gems</color>");
}

void GameUI::timer_2X() {
  WindowsUI::PlayClick();
  openHeaderWindow(
      3, "<color=#ffdc30>Time-X2\n" + std::to_string(GetIds::Current().Time_2x_Min) + " Min</color>");
}

void GameUI::coin_3X() {
  WindowsUI::PlayClick();
  openHeaderWindow(
      4, "<color=#ffdc30>Gold-X3\nFor " + std::to_string(GetIds::Current().Coin_2x_Min) + " Levels</color>");
}

void GameUI::watchHeaderAdsButton() {
  WindowsUI::PlayClick();
  // Closing clears isPopUp and starts the clock before the video is looked for. If there is none,
  // noVideo opens its own window and sets both again.
  closeWindow(HeaderAdsUI, true);
  static constexpr RewardFlag kRows[] = {RewardFlag::give_1kGold, RewardFlag::give_Gems, RewardFlag::time_2x,
                                         RewardFlag::gold_3x};
  if (Reward_id < 1 || Reward_id > 4) return;
  // The rows follow the numbers given to openHeaderWindow, so 3 picks time_2x. A new offer needs
  // its row, its icon and the range check above changed together.
  const RewardFlag flag = kRows[Reward_id - 1];
  const std::string& placement = RewardIdentifier(flag);
  AdsAvailability& ads = Ads::Current();
  if (!ads.IsRewardVideoAvailable()) {
    _isShop = false;
    noVideo(placement, true);
    return;
  }
  // While this is set, OnApplicationFocus does not open the pause window if the video takes the
  // focus away.
  _isShop = true;
  if (Events() != nullptr) Events()->VideoAdsStartded(kRewarded, placement, Connection());
  ads.RaiseFlag(flag);
  ads.ShowRewardedVideo();
}

void GameUI::CloseHeaderWindow() {
  closeWindow(HeaderAdsUI, true);
}

// --- upgrade-for-a-video window -------------------------------------------------------------------------

void GameUI::openUpgradeWindow(int rewardId, std::string text, std::string rewardName, RewardFlag flag) {
  if (popupIconImg) popupIconImg->sprite = popupIcons[static_cast<std::size_t>(rewardId - 1)];
  if (_upgradeAdDisplayText) _upgradeAdDisplayText->text = std::move(text);
  // Kept for watchAdButton, which sends it as the placement in its events.
  boostLevelName = std::move(rewardName);
  Reward_id = rewardId;
  // These offers take their flag when they open, so a video watched later still upgrades.
  AdsAvailability& ads = Ads::Current();
  if (ads.IsRewardVideoAvailable()) ads.RaiseFlag(flag);
  isPopUp = true;
  Time::setTimeScale(0.0f);
  show(AdsWindowsUI);
}

void GameUI::AdsWarrioirUpgrade() {
  WindowsUI::PlayClick();
  // A stored level of 0 is offered as level 2, and a stored 3 as level 5. The other three upgrade
  // offers use the same sum.
  const int level = SavedInt::Get(keys::Key(keys::kCurrentLevel, 0), SavedInt::kLevel) + 2;
  openUpgradeWindow(1, "Upgrade the sword line\nto level " + std::to_string(level), "upgrade_sword",
                    RewardFlag::upgradeWarrior);
}

void GameUI::AdsSpearUpgrade() {
  WindowsUI::PlayClick();
  // The sword and spear lines share one key and are told apart by index 0 and 1; the archers and
  // the catapult have keys of their own.
  const int level = SavedInt::Get(keys::Key(keys::kCurrentLevel, 1), SavedInt::kLevel) + 2;
  openUpgradeWindow(2, "Upgrade the spear line\nto level " + std::to_string(level), "upgrade_spear",
                    RewardFlag::upgradeSpear);
}

void GameUI::AdsArcherUpgrade() {
  WindowsUI::PlayClick();
  const int level = SavedInt::Get(keys::kArcherCurrentLevel, SavedInt::kLevel) + 2;
  openUpgradeWindow(3, "Upgrade the archers\nto level " + std::to_string(level), "upgrade_archer",
                    RewardFlag::upgradeArcher);
}

void GameUI::AdsCanonUpgrade() {
  WindowsUI::PlayClick();
  const int level = SavedInt::Get(keys::kCanonCurrentLevel, SavedInt::kLevel) + 2;
  openUpgradeWindow(4, "Upgrade the catapult\nto level " + std::to_string(level), "upgrade_canon",
                    RewardFlag::upgradeCanon);
}

void GameUI::watchAdButton() {
  WindowsUI::PlayClick();
  closeWindow(AdsWindowsUI, true);
  // The number is only checked for range here; unlike in the header offers, it does not pick a
  // flag.
  if (Reward_id < 1 || Reward_id > 4) return;
  AdsAvailability& ads = Ads::Current();
  if (!ads.IsRewardVideoAvailable()) {
    _isShop = false;
    noVideo(boostLevelName, true);
    return;
  }
  _isShop = true;
  if (Events() != nullptr) Events()->VideoAdsStartded(kRewarded, boostLevelName, Connection());
  ads.ShowRewardedVideo();
}

void GameUI::CloseUpgradeWindow() {
  closeWindow(AdsWindowsUI, true);
}

// --- the random chest's choices -------------------------------------------------------------------------

void GameUI::AdsGetGold() {
  // The chest is closed before the video is looked for, so it does not stay open behind the
  // no-video window.
  closeRandomChest();
  AdsAvailability& ads = Ads::Current();
  if (ads.IsRewardVideoAvailable()) {
    ads.RaiseFlag(RewardFlag::giveRandCoin);
    _isShop = true;
    ads.ShowRewardedVideo();
    return;
  }
  _isShop = false;
  noVideo(RewardIdentifier(RewardFlag::giveRandCoin), false);
}

void GameUI::AdsGetGems() {
  closeRandomChest();
  AdsAvailability& ads = Ads::Current();
  // Same path as AdsGetGold with another flag. Neither choice sends the started event that the
  // other offers send.
  if (ads.IsRewardVideoAvailable()) {
    ads.RaiseFlag(RewardFlag::giveRandGems);
    _isShop = true;
    ads.ShowRewardedVideo();
    return;
  }
  _isShop = false;
  noVideo(RewardIdentifier(RewardFlag::giveRandGems), false);
}

// --- rate, no-video and catapult-coming windows ---------------------------------------------------------

void GameUI::OpenRateWindow() {
  WindowsUI::PlayClick();
  if (Events() != nullptr) Events()->PopUpShowEvent("Rate_Show");
  // Cleared in memory and in storage together, so three more returns must be counted before Start
  // opens the window again.
  rateCouner = 0;
  PlayerPrefs::SetInt(keys::kRateCouner, 0);
  raiseCounter(keys::kRateOpenCouner, rateOpenCouner);
  show(RateUsUI);
}

void GameUI::GiveRate() {
  WindowsUI::PlayClick();
  if (Events() != nullptr) Events()->ButtonEvent("Give_Rate_Button");
  if (RateUsUI) RateUsUI->SetTrigger("hide");
  Engine::Current().system<Device>().openUrl(rateUrl);
}

void GameUI::CloseRateWindow() {
  WindowsUI::PlayClick();
  if (RateUsUI) RateUsUI->SetTrigger("hide");
}

void GameUI::OpenNoAdsWindow() {
  // The clock is stopped here and not by the callers, so each route to this window freezes the
  // game, also one from outside this class.
  Time::setTimeScale(0.0f);
  isPopUp = true;
  show(NotAdsLoadUI);
}

void GameUI::CloseNotAdsWindow() {
  // Behind a result window the level is over: the game stays frozen.
  if (!Active(FailedWindow) && !Active(WinnerWindow)) Time::setTimeScale(1.0f);
  isPopUp = false;
  WindowsUI::PlayClick();
  restartSettingsDownload();
  if (NotAdsLoadUI) NotAdsLoadUI->SetTrigger("hide");
}

void GameUI::OpenCanonComingWindow() {
  isPopUp = true;
  Time::setTimeScale(0.0f);
  show(CanonComingUI);
}

void GameUI::CloseCanonComingWindow() {
  closeWindow(CanonComingUI, true);
}

// --- dead window ----------------------------------------------------------------------------------------

void GameUI::PlayerDeath() {
  // The level end is told before the window shows. Unlike LevelFailed, this leaves isPopUp alone.
  if (LevelEnd* end = levelEnd("PlayerDeath")) end->OfferContinue();
  if (_levelDeadDisplayText)
    _levelDeadDisplayText->text = "Level " + std::to_string(PlayerData::DisplayLevel());
  show(DeadWindow);
}

void GameUI::showDeadWindow() {
  show(DeadWindow);
}

void GameUI::hideDeadWindow() {
  // Deactivates the window at once, while continueAdBtn sends it the hide trigger.
  hide(DeadWindow);
}

void GameUI::continueAdBtn() {
  refreshUpgradeBadges(true);
  WindowsUI::PlayClick();
  if (DeadWindow) DeadWindow->SetTrigger("hide");
  // What continuing takes is left to the level end: no flag is raised and no video is asked for
  // here.
  if (LevelEnd* end = levelEnd("continueAdBtn")) end->Continue();
}

void GameUI::DeleteAllSaves() {
  // Only storage is emptied. The counters already loaded keep their values until the next Awake,
  // but raiseCounter starts from storage and so begins again at 1.
  PlayerPrefs::DeleteAll();
  Debug::Log("every saved key has been deleted");
}

}  // namespace rp
