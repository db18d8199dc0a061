/*
 * Runs the menu and hands over to play. Awake registers the instance, finds its partners and
 * grants the starting balance on a first run; Start then fills the widgets from the settings and
 * saved preferences, and may call StartGame itself when a reload asks for it. Preferences hold the
 * sound, music and vibration state, and the buttons are repainted from them after each change.
 * Offline earnings are worked out, offered and closed here, with a flag on DoNotDestroy that stops
 * a second offer. The hint hands are opened for a player at level zero and put away through
 * closeTutorial().
 */
#include "ui/MenuUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/QuestManager.h"
#include "game/battle/RandomChest.h"
#include "game/defenders/AddWarriors.h"
#include "game/state/AudioManager.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/GameFlags.h"
#include "game/state/PlayerData.h"
#include "game/state/TimeLastSession.h"
#include "game/state/Wallet.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "services/ads/AdsAvailability.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"
#include "services/settings/UnityNotification.h"
#include "ui/ColourPalette.h"
#include "ui/GameUI.h"
#include "ui/Tutorial.h"
#include "ui/WindowsUI.h"

namespace rp {

Ref<MenuUI> MenuUI::Instance;
// A reference, not a copy: writing IsGame here changes GameFlags::IsGame itself.
bool& MenuUI::IsGame = GameFlags::IsGame;

namespace {

// Used when the settings hold zero for the starting amount.
constexpr int kFallbackStartGold = 5000;
constexpr int kFallbackStartGems = 500;
// Below this version the notice button never shows, whatever the settings say.
constexpr float kNoticeMinVersion = 0.6f;
constexpr const char* kStoreHost = "https://play.google.com";

// Drops the fraction (2.9 gives 2) and keeps the cast in range, since converting a double too
// large for int is undefined. The negated test also sends NaN to 0.
int ClampToInt(double value) {
  if (!(value > 0.0)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace

// --- creation -------------------------------------------------------------------------------------------

void MenuUI::Awake() {
  RegisterInstance(Instance, this);
  // The same object also answers under its base type, so callers of LevelMenu::Instance reach this
  // menu.
  RegisterInstance(LevelMenu::Instance, static_cast<LevelMenu*>(this));
  if (profileImg && profileSprite.size() > 1) profileImg->sprite = profileSprite[1];
  setActive(GameUIWrapper, false);
  setActive(cannonPointController, false);
  IsGame = false;
  if (PlayerInfoLevel.size() > 1) setActive(PlayerInfoLevel[1], true);
  // References that are already set are kept; the search fills the gaps.
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  if (!_playerData) _playerData = FindObjectOfType<PlayerData>();
  if (!_audioManager) _audioManager = FindObjectOfType<AudioManager>();

  // The key's absence marks a first run. It is written below, so later runs keep the balance the
  // player has.
  if (!PlayerPrefs::HasKey(keys::kFirstStart)) {
    const GetIds& settings = GetIds::Current();
    const int gold = settings.Start_Gold != 0 ? settings.Start_Gold : kFallbackStartGold;
    const int gems = settings.Start_Gems != 0 ? settings.Start_Gems : kFallbackStartGems;
    if (_wallet) {
      _wallet->SetMoney(static_cast<float>(gold));
      _wallet->SetGems(gems);
    } else {
      Debug::LogError("MenuUI: no wallet in the scene; the starting balance is not granted");
    }
    PlayerPrefs::SetInt(keys::kFirstStart, 1);
    PlayerPrefs::SetInt(keys::kLastLevelReward, settings.LevelCompleteReward_StartCoin);
  }
}

void MenuUI::Start() {
  const GetIds& settings = GetIds::Current();
  // Until the settings document has arrived the labels keep the text they were built with. A
  // Coin_Reward_Mul of 5 reads "+5K"; below 2 the ready-made text is shown instead.
  if (settings.isDownloaded) {
    if (goldRwrdTxt)
      goldRwrdTxt->text = settings.Coin_Reward_Mul < 2 ? "+" + settings.Coin_Reward_Txt
                                                       : "+" + std::to_string(settings.Coin_Reward_Mul) + "K";
    if (gemsRwrdTxt) gemsRwrdTxt->text = "+" + settings.Gems_Reward_Txt;
    if (coin_3x_txt) coin_3x_txt->text = "Gold-X3\n" + std::to_string(settings.Coin_2x_Min) + " levels";
  }
  if (savedLevel() != 0) closeTutorial();

  if (settings.inAppPromoActive) {
    setActive(inAppPromoObj, true);
    if (adGameName) adGameName->text = settings.inAppPromoTitle;
    if (adGameImage) adGameImage->sprite = settings.appPromoOpenImage;
  } else {
    setActive(inAppPromoObj, false);
  }

  // Offers when no earlier scene of this run has done so, and also when there is no DoNotDestroy
  // object to ask.
  if (!DoNotDestroy::Instance || !DoNotDestroy::Instance->isOfflineEarnShow) offerOfflineEarnings();

  setActive(_pauseButton, false);
  setActive(_rewardsButton, false);
  setActive(coin3xtimer, false);
  setActive(MenuUIWrapper, true);

  Device& device = Engine::Current().system<Device>();
  setActive(noticeButton, NoticeShown(ParseVersion(device.appVersion())));

  // Defaults go in for missing keys alone, so a choice the player has made survives. This must
  // come before the reads below, which pass no default of their own.
  for (const char* key : {keys::kSound, keys::kMusic, keys::kVibration, keys::kBlood})
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
  if (!PlayerPrefs::HasKey(keys::kBloodColor)) PlayerPrefs::SetInt(keys::kBloodColor, 0);

  // Two keys fold into one selector: bloodCount 1 is red, 2 is green and 3 is none. nextBlood()
  // and previousBlood() step on from this value.
  const int blood = PlayerPrefs::GetInt(keys::kBlood);
  const int bloodColor = PlayerPrefs::GetInt(keys::kBloodColor);
  if (blood == 1) {
    if (bloodColor == 0) {
      bloodCount = 1;
      showBloodLabel("Red Blood", ColourPalette::Current().redBlood);
    } else if (bloodColor == 1) {
      bloodCount = 2;
      showBloodLabel("Green Blood", ColourPalette::Current().greenBlood);
    }
  } else if (blood == 0) {
    bloodCount = 3;
    showBloodLabel("No Blood", Color{});
  }

  showSettingButtons();
  // Brings the audio in line with the saved choice, as loading the scene does not go through
  // ToggleMusic().
  if (_audioManager) _audioManager->MuteAudio(IsMusicOff());
  soundOn = !IsSoundOff();

  device.keepScreenAwake(true);
  device.runInBackground(true);

  // A reload that carries "NextLevel" (next level, retry) goes straight into play.
  if (PlayerPrefs::HasKey(keys::kNextLevel)) {
    StartGame();
    // The key is used up here; left in place, it would skip the menu on the next load too.
    PlayerPrefs::DeleteKey(keys::kNextLevel);
  }
  if (PlayerPrefs::HasKey(keys::kUsername) && _usernameText)
    _usernameText->setTextWithoutNotify(PlayerPrefs::GetString(keys::kUsername));
}

// Falls back to the static reader when the scene has no PlayerData. Level zero is what the hints
// take for a new player.
int MenuUI::savedLevel() const {
  return _playerData ? _playerData->GetLevel() : PlayerData::CurrentLevel();
}

// Ignores an unset reference, so callers can switch optional parts of the scene without checking
// each one.
void MenuUI::setActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// --- settings -------------------------------------------------------------------------------------------

bool MenuUI::IsSoundOff() {
  // A missing key counts as on, here and in the two tests below.
  return PlayerPrefs::GetInt(keys::kSound, 1) == 0;
}
bool MenuUI::IsMusicOff() {
  return PlayerPrefs::GetInt(keys::kMusic, 1) == 0;
}
bool MenuUI::IsVibrationOff() {
  return PlayerPrefs::GetInt(keys::kVibration, 1) == 0;
}

// Each pair shows exactly one button, chosen from the saved value, so call this after the
// preference is written.
void MenuUI::showSettingButtons() {
  setActive(soundOnBtn, !IsSoundOff());
  setActive(soundOffBtn, IsSoundOff());
  setActive(musicOnBtn, !IsMusicOff());
  setActive(musicOffBtn, IsMusicOff());
  setActive(vibrationOnBtn, !IsVibrationOff());
  setActive(vibrationOffBtn, IsVibrationOff());
}

void MenuUI::ToggleSound() {
  // Writes the opposite of the saved state first; the repaint and soundOn below both read it back.
  PlayerPrefs::SetInt(keys::kSound, IsSoundOff() ? 1 : 0);
  WindowsUI::PlayClick();
  showSettingButtons();
  soundOn = !IsSoundOff();
}

void MenuUI::ToggleMusic() {
  PlayerPrefs::SetInt(keys::kMusic, IsMusicOff() ? 1 : 0);
  WindowsUI::PlayClick();
  showSettingButtons();
  // The repaint changes the buttons alone, so the audio has to be told separately.
  if (_audioManager) _audioManager->MuteAudio(IsMusicOff());
}

void MenuUI::ToggleVibration() {
  PlayerPrefs::SetInt(keys::kVibration, IsVibrationOff() ? 1 : 0);
  WindowsUI::PlayClick();
  showSettingButtons();
}

// Without the label nothing is coloured, the drop included.
void MenuUI::showBloodLabel(const std::string& text, Color color) {
  if (!bloodText) return;
  bloodText->text = text;
  bloodText->color = color;
  if (bloodDrop) bloodDrop->color = color;
}

void MenuUI::nextBlood() {
  // Steps 1, 2, 3 and round to 1.
  bloodCount = bloodCount < 3 ? bloodCount + 1 : 1;
  applyBlood();
}

void MenuUI::previousBlood() {
  // Steps down and wraps from 1 to 3.
  bloodCount = bloodCount < 2 ? 3 : bloodCount - 1;
  applyBlood();
}

// Saves the selector as the two keys that Start reads back, so the numbering in both places must
// agree.
void MenuUI::applyBlood() {
  switch (bloodCount) {
    case 1:
      showBloodLabel("Red Blood", ColourPalette::Current().redBlood);
      PlayerPrefs::SetInt(keys::kBlood, 1);
      PlayerPrefs::SetInt(keys::kBloodColor, 0);
      break;
    case 2:
      showBloodLabel("Green Blood", ColourPalette::Current().greenBlood);
      PlayerPrefs::SetInt(keys::kBlood, 1);
      PlayerPrefs::SetInt(keys::kBloodColor, 1);
      break;
    // The colour key keeps its last value, which does no harm because Start looks at the colour
    // only while blood is on.
    default:
      showBloodLabel("No Blood", Color{});
      PlayerPrefs::SetInt(keys::kBlood, 0);
      break;
  }
}

void MenuUI::SaveUserName() {
  if (!_usernameText) return;
  PlayerPrefs::SetString(keys::kUsername, _usernameText->text());
}

// --- level start ----------------------------------------------------------------------------------------

void MenuUI::StartGame() {
  refreshUpgradeBadge();
  if (QuestManager::Instance) {
    QuestManager::Instance->StartSpawning();
  } else {
    Debug::LogWarning("StartGame: the scene has no level director; nothing will spawn");
  }
  // Until the tutorial is finished it is the tutorial that lets play begin.
  if (PlayerPrefs::HasKey(keys::kTutorialUI)) IsGame = true;
  if (_audioManager) _audioManager->SFXPlay(AudioManager::kLevelStart);
  Invoke([this] { PlayBGMusic(); }, 2.0f);
  setActive(cannonPointController, true);
  startChestTimer();
  setActive(noticeButton, false);
  setActive(_pauseButton, true);
  setActive(_rewardsButton, true);
  setActive(coin3xtimer, true);
  setActive(GameUIWrapper, true);
  setActive(MenuUIWrapper, false);
  if (PlayerInfoLevel.size() > 1) setActive(PlayerInfoLevel[1], true);
  if (GameUI* hud = GameUI::Instance; hud != nullptr && hud->levelSlider)
    hud->levelSlider->gameObject()->SetActive(true);
  // No offline-earnings window later in this run once play has started.
  if (DoNotDestroy::Instance) DoNotDestroy::Instance->isOfflineEarnShow = true;
  // Play begins at normal speed even if something had slowed or frozen time before.
  Time::setTimeScale(1.0f);
  // A returning player gets any open hint closed; a new one gets the first hand, unless the
  // tutorial is running.
  if (savedLevel() != 0) {
    closeTutorial();
  } else if (!Tutorial::Running()) {
    // The tutorial shows the catapult's hint itself once it gets there.
    openTutorial();
  }
}

// --- offline earnings -----------------------------------------------------------------------------------

std::optional<int> MenuUI::OfflineOffer(double minutes) {
  if (!(minutes > 1.0)) return std::nullopt;
  const GetIds& s = GetIds::Current();
  const double multiplier = s.vip_offlinecoinmultiplier;
  // ResetTime is in hours. From that limit on the offer is a fixed total, however long the
  // absence: with a limit of 8, 480 minutes already takes this branch.
  if (minutes / 60.0 >= static_cast<double>(s.OfflineEarn_ResetTime))
    return ClampToInt(static_cast<double>(s.OfflineTotalReward) * multiplier);
  // The fraction is dropped before the multiplier applies: 10.5 minutes at a rate of 3 is 31, and
  // doubled 62 rather than 63.
  const int byMinute = ClampToInt(minutes * static_cast<double>(s.OfflineEarn_Rate));
  return ClampToInt(static_cast<double>(byMinute) * multiplier);
}

void MenuUI::offerOfflineEarnings() {
  // ts is taken as seconds, so 90 becomes 1.5 minutes.
  const double minutes = static_cast<double>(TimeLastSession::ts.count()) / 60.0;
  const std::optional<int> offer = OfflineOffer(minutes);
  if (offer) {
    OfflineEarn = *offer;
    if (_earnOfflineDisplayText) _earnOfflineDisplayText->text = "+" + std::to_string(OfflineEarn);
    if (_earnOfflineDescriptionText)
      _earnOfflineDescriptionText->text = "Income Will Be Collected For \nMaximum Of " +
                                          std::to_string(GetIds::Current().OfflineEarn_ResetTime) + " Hours.";
    if (offlineEarnWindow) {
      // The object is activated before its trigger is set, so the window is live when asked to
      // show.
      offlineEarnWindow->gameObject()->SetActive(true);
      offlineEarnWindow->SetTrigger("show");
    }
    // Set once the offer is made, so that a reload of the scene does not make it again.
    if (DoNotDestroy::Instance) DoNotDestroy::Instance->isOfflineEarnShow = true;
    return;
  }
  const GetIds& settings = GetIds::Current();
  if (settings.unityNotificationactive && settings.offlineEarnNotificationActive)
    scheduleOfflineNotification();
  if (offlineEarnWindow) {
    offlineEarnWindow->SetTrigger("hide");
    offlineEarnWindow->gameObject()->SetActive(false);
  }
}

void MenuUI::watchOfflineCoinAds() {
  // The video is tied to the offline reward by raising its flag before it is shown. No coins are
  // paid here, and OfflineEarn stays as it is.
  AdsAvailability& ads = Ads::Current();
  if (ads.IsRewardVideoAvailable()) {
    if (AppMetEvents* events = AppMetEvents::Instance)
      events->VideoAdsStartded("rewarded", RewardIdentifier(RewardFlag::offlineEarn),
                               GetIds::Current().NetworkAvailabilty);
    ads.RaiseFlag(RewardFlag::offlineEarn);
    ads.ShowRewardedVideo();
    return;
  }
  // With no video ready the player is told through the HUD, and the ads are initialised afterwards
  // whether or not there is one.
  if (GameUI* hud = GameUI::Instance) {
    hud->OpenNoAdsWindow();
  } else {
    Debug::LogWarning("watchOfflineCoinAds: no video and no HUD to say so");
  }
  ads.Initialize();
}

void MenuUI::showGoldReward(const std::string& text) {
  if (goldRwrdTxt) goldRwrdTxt->text = text;
}

void MenuUI::CloseOfflineEarn() {
  if (DoNotDestroy::Instance) DoNotDestroy::Instance->isOfflineEarnShow = true;
  if (offlineEarnWindow) offlineEarnWindow->SetTrigger("hide");
  // Whoever pays the amount out must read OfflineEarn before closing the window.
  OfflineEarn = 0;
}

// --- notice, share, promotion ---------------------------------------------------------------------------

float MenuUI::ParseVersion(const std::string& version) {
  const auto first = version.find_first_not_of(" \t");
  if (first == std::string::npos) return 0.0f;
  // For " 1.2 " the first and last characters kept are at 1 and 3, which makes a length of 3.
  const std::string trimmed = version.substr(first, version.find_last_not_of(" \t") - first + 1);
  // Digits with at most one point: "1.0" reads, "1.0.3", "v1" or "1e3" do not.
  if (std::count(trimmed.begin(), trimmed.end(), '.') > 1) return 0.0f;
  if (!std::all_of(trimmed.begin(), trimmed.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }))
    return 0.0f;
  // A lone "." passes both checks above, so at least one digit is required.
  if (!std::any_of(trimmed.begin(), trimmed.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return 0.0f;
  return std::strtof(trimmed.c_str(), nullptr);
}

bool MenuUI::NoticeShown(float version) {
  const GetIds& s = GetIds::Current();
  // Both ends are inclusive. The settings can raise the lower bound but not bring it under 0.6: a
  // MinVersion of 0.3 still means 0.6.
  return s.Vipnoticeactive && std::max(s.MinVersion, kNoticeMinVersion) <= version && version <= s.MaxVersion;
}

std::string MenuUI::StorePageUrl() {
  return std::string(kStoreHost) + "/store/apps/details?id=" + Device::kPackageId;
}

void MenuUI::ShareButton() {
  if (AppMetEvents* events = AppMetEvents::Instance) events->ButtonEvent("Share_Button");
  const GetIds& settings = GetIds::Current();
  ShareContent content;
  content.imageFileName = "Image.png";
  content.image = settings.shareImageTex;
  content.subject = settings.shareSubject;
  // The store link is part of the text, so it goes out even when there is no picture.
  content.text = settings.shareText + " \n\n" + StorePageUrl();
  if (!content.image)
    Debug::LogWarning("share: no share picture has been downloaded; sharing the text alone");
  Engine::Current().system<Device>().share(content);
}

void MenuUI::inOpenAppPromo() {
  const GetIds& settings = GetIds::Current();
  // The event carries the promotion's title, so its name changes with the settings.
  if (AppMetEvents* events = AppMetEvents::Instance) events->ButtonEvent(settings.inAppPromoTitle);
  Engine::Current().system<Device>().openUrl(settings.appOpenURL);
}

void MenuUI::PlayBGMusic() {
  if (_audioManager) _audioManager->PlayBGMusic();
}

// --- hint hands -----------------------------------------------------------------------------------------

void MenuUI::openTutorial() {
  setActive(handObj, true);
  setActive(handObj1, false);
  setActive(handObj2, false);
  setActive(blackBG, true);
}

void MenuUI::openTutorial1() {
  // Recorded when the hint opens, not when the player follows it.
  PlayerPrefs::SetInt(keys::kTutorial1, 1);
  setActive(handObj1, true);
  setActive(handObj, false);
  setActive(handObj2, false);
  setActive(blackBG2, true);
  openRowPopUp(0);
}

// Like openTutorial1(), but for row 1 and with its own key.
void MenuUI::openTutorial2() {
  PlayerPrefs::SetInt(keys::kTutorial2, 1);
  setActive(handObj2, true);
  setActive(handObj, false);
  setActive(handObj1, false);
  setActive(blackBG2, true);
  openRowPopUp(1);
}

// The hint's hand points at the row's fill-row button, which is in the row's pop-up.
void MenuUI::openRowPopUp(int row) {
  if (AddWarriors* popUp = FindObjectOfType<AddWarriors>()) popUp->ActivateWarriorButtonsWrapper(row);
}

// Can be called with no hint open, as Start and StartGame do for a returning player; it still
// records the key.
void MenuUI::closeTutorial() {
  PlayerPrefs::SetInt(keys::kMenuTutorial, 1);
  // The list holds pointers so that the Refs are not copied, and setActive passes over unset ones.
  for (const Ref<GameObject>* object : {&handObj, &handObj1, &handObj2, &blackBG, &blackBG2})
    setActive(*object, false);
}

// --- hooks of subsystems that are not in the game yet ---------------------------------------------------

// The sword line's upgrade button refreshes its video badge.
void MenuUI::refreshUpgradeBadge() {
  // Does nothing when the scene has no sword upgrade; the two hooks below treat their own partners
  // the same way.
  if (WarriorsCoreUpgrade* sword = WarriorsCoreUpgrade::Instance) sword->CheckAdsImage();
}

void MenuUI::startChestTimer() {
  if (RandomChest* chests = RandomChest::Instance) chests->StartChestTimer();
}

void MenuUI::scheduleOfflineNotification() {
  if (UnityNotification* notifications = UnityNotification::Instance)
    notifications->sendOfflineEarnNotification();
}

}  // namespace rp
