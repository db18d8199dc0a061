#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Display.h"
#include "engine/ui/Image.h"
#include "game/battle/LevelHud.h"
#include "game/state/GameFlags.h"
#include "services/ads/RewardFlag.h"

namespace rp {

class Button;
class CountUp;
class Image;
class LevelEnd;
class Slider;
class Text;
class TimeLastSession;
class UiWindow;
class Wallet;

// The screen of a level in progress: the level number, the balances and the progress bar; the pause,
// win, loss and dead windows; the header bonus offers and the upgrade-for-a-video offers; the rate
// window, the no-video window and the catapult-coming notice. Every way out of a level starts here and
// is carried out by the game's LevelEnd, which pays, reports, advances and reloads.
class GameUI : public LevelHud {
 public:
  static Ref<GameUI> Instance;

  // Returns to the menu since the rate window last showed; how often the rate window has shown. Loaded
  // at creation and saved whenever they change.
  static int rateCouner;
  static int rateOpenCouner;

  // The reward the win window shows.
  int _money = 0;
  // The game-wide flags of this screen: the pause window is open; a modal window is open (no automatic
  // pause); a video or another full-screen window is up (no automatic pause).
  bool& _isPause = GameFlags::_isPause;
  bool& isPopUp = GameFlags::isPopUp;
  bool& _isShop = GameFlags::_isShop;
  // Which header entry (1 gold, 2 gems, 3 time x2, 4 gold x3) or upgrade offer (1 sword … 4 catapult) is
  // open.
  int Reward_id = 0;
  // The reward identifier of the open upgrade offer.
  std::string boostLevelName;

  // HUD
  Ref<Slider> levelSlider;
  Ref<Text> _levelDisplayText;
  Ref<Text> _MoneyDisplayText;
  Ref<Text> gemDispalyText;
  // Pause window and its contact button
  Ref<UiWindow> PauseWindow;
  Ref<GameObject> contactBtn;
  // Win window
  Ref<UiWindow> WinnerWindow;
  Ref<Text> _winnerDisplayText;
  Ref<Text> _winnerCoinText;
  // Counts the win reward up in `_winnerCoinText`; without it the reward shows at once.
  Ref<CountUp> winnerCoinCount;
  Ref<Button> coinn2x_btn;
  // The win window's three stars, left to right; the castle's health left earns them.
  std::array<Ref<Image>, 3> winStars;
  // Stars a win earns with this part (0…1) of the castle's health left: 3 above two thirds, 2 above
  // one third, else 1.
  static int StarsEarned(float castleHealthLeft);
  // Loss window
  Ref<UiWindow> FailedWindow;
  Ref<Text> _failedDisplayText;
  // Dead window
  Ref<UiWindow> DeadWindow;
  Ref<Text> _levelDeadDisplayText;
  // Header bonus window
  Ref<UiWindow> HeaderAdsUI;
  Ref<Image> headerAdsIconImg;
  std::array<std::shared_ptr<const ImageRGBA>, 4> headerIcons;
  Ref<Text> _headerAdRewardText;
  // Upgrade-for-a-video window
  Ref<UiWindow> AdsWindowsUI;
  Ref<Image> popupIconImg;
  std::array<std::shared_ptr<const ImageRGBA>, 4> popupIcons;
  Ref<Text> _upgradeAdDisplayText;
  // Rate window and the store page it opens
  Ref<UiWindow> RateUsUI;
  std::string rateUrl;
  Ref<UiWindow> NotAdsLoadUI;
  Ref<UiWindow> CanonComingUI;
  // The loading overlay that reloads the game scene when shown.
  Ref<GameObject> LoadingScreen;

  Ref<Wallet> _wallet;
  Ref<TimeLastSession> _timelastSession;

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;

  // --- called by the level -------------------------------------------------------------------------------
  // The level is won: shows the win window with its reward.
  void PlayerWinner() override;
  // The castle has fallen: the game freezes and the loss window shows.
  void LevelFailed() override;
  void hideDeadWindow() override;
  // The double-reward video was watched.
  void completeRewardedCoin() override;
  void OpenNoAdsWindow() override;
  void showLoadingScreen() override;
  // The random chest's more-for-a-video choices.
  void AdsGetGold();
  void AdsGetGems();

  // --- buttons -------------------------------------------------------------------------------------------
  void PauseActive();
  void ContactUsBtn();
  void AdsAdd1k_Coins();
  void AdsAdd_Gems();
  void timer_2X();
  void coin_3X();
  void watchHeaderAdsButton();
  void CloseHeaderWindow();
  void AdsWarrioirUpgrade();
  void AdsSpearUpgrade();
  void AdsArcherUpgrade();
  void AdsCanonUpgrade();
  void watchAdButton();
  void CloseUpgradeWindow();
  void coin2xReward();
  // Collect and continue.
  void nextLevel();
  void closePlayerWinner();
  void restartLevel();
  void levelSkip();
  void backtoHome();
  // 1: the same level again at once; 0: back to the menu; anything else: neither.
  void RestartGame(int id);
  void OpenRateWindow();
  void GiveRate();
  void CloseRateWindow();
  void CloseNotAdsWindow();
  void OpenCanonComingWindow();
  void CloseCanonComingWindow();
  void PlayerDeath();
  void showDeadWindow();
  void continueAdBtn();
  // Erases the whole saved game (a development button).
  void DeleteAllSaves();

  // --- what the director and the tests read ----------------------------------------------------------------
  void setLevelProgress(float value) override;
  float levelProgress() const;
  void showLevelNumber(int oneBasedLevel) override;
  std::string levelCaption() const;
  // The caption of the result window last shown ("Level 3").
  const std::string& resultCaption() const { return _resultCaption; }

 private:
  void showWinPopUp();
  void showEarnedStars();
  void saveSessionTime();
  void openHeaderWindow(int rewardId, std::string text);
  void openUpgradeWindow(int rewardId, std::string text, std::string rewardName, RewardFlag flag);
  void closeWindow(const Ref<UiWindow>& window, bool resume);
  // The request path every offer of these windows shares when no video is available.
  void noVideo(const std::string& placement, bool report);
  void showMoney(float total);
  void showGems(int total);
  static void raiseCounter(const char* key, int& field);
  // The level's end, which carries out the ways out of the level (null, with a warning, when missing).
  static LevelEnd* levelEnd(const char* asking);
  static void show(const Ref<UiWindow>& window);
  static void hide(const Ref<UiWindow>& window);
  // Hooks of the collaborators that arrive with their own subsystems.
  void restartSettingsDownload();
  void refreshUpgradeBadges(bool allFour);
  void closeRandomChest();

  float _levelProgress = 0.0f;
  std::string _levelCaption;
  std::string _resultCaption;
};

}  // namespace rp
