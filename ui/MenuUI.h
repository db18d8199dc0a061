#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Display.h"
#include "game/battle/LevelMenu.h"

namespace rp {

class AudioManager;
class Image;
class InputField;
class PlayerData;
class Text;
class UiWindow;
class Wallet;

// The main menu, which shares the game scene with the level. Each load of the scene decides what the
// player sees: the menu (with the offline-earnings offer after time away), or a level that starts at
// once when the previous scene asked for it. It starts levels, owns the player's settings (sound,
// music, vibration, blood, name), the share and cross-promotion buttons, the first-start grant and
// the first level's hint hands.
class MenuUI : public LevelMenu {
 public:
  static Ref<MenuUI> Instance;
  // A level is running and not paused (the game-wide flag).
  static bool& IsGame;

  // The gold the offline-earnings window offers; 0 while none is open.
  int OfflineEarn = 0;
  // The blood setting shown: 1 red, 2 green, 3 none.
  int bloodCount = 1;
  bool soundOn = true;

  // The menu screen and the level HUD roots; exactly one of them is shown.
  Ref<GameObject> MenuUIWrapper;
  Ref<GameObject> GameUIWrapper;
  // HUD buttons shown only during a level.
  Ref<GameObject> _pauseButton;
  Ref<GameObject> _rewardsButton;
  Ref<GameObject> coin3xtimer;
  Ref<GameObject> noticeButton;
  // Player badges; element 1 is the one shown.
  std::vector<Ref<GameObject>> PlayerInfoLevel;
  Ref<Image> profileImg;
  std::vector<std::shared_ptr<const ImageRGBA>> profileSprite;
  // The cross-promotion card.
  Ref<GameObject> inAppPromoObj;
  Ref<Text> adGameName;
  Ref<Image> adGameImage;
  // Pairs of which exactly one is visible.
  Ref<GameObject> soundOnBtn;
  Ref<GameObject> soundOffBtn;
  Ref<GameObject> musicOnBtn;
  Ref<GameObject> musicOffBtn;
  Ref<GameObject> vibrationOnBtn;
  Ref<GameObject> vibrationOffBtn;
  Ref<Text> bloodText;
  // The drop beside the blood label, drawn in the chosen blood's colour.
  Ref<Image> bloodDrop;
  Ref<UiWindow> offlineEarnWindow;
  Ref<Text> _earnOfflineDisplayText;
  Ref<Text> _earnOfflineDescriptionText;
  // The hint hands and their dimming backdrops.
  Ref<GameObject> handObj;
  Ref<GameObject> handObj1;
  Ref<GameObject> handObj2;
  Ref<GameObject> blackBG;
  Ref<GameObject> blackBG2;
  Ref<InputField> _usernameText;
  // Labels of the bonus buttons.
  Ref<Text> goldRwrdTxt;
  Ref<Text> gemsRwrdTxt;
  Ref<Text> coin_3x_txt;
  Ref<PlayerData> _playerData;
  Ref<Wallet> _wallet;
  Ref<AudioManager> _audioManager;
  // The catapult's aiming object; shown only while a level runs.
  Ref<GameObject> cannonPointController;

  void Awake() override;
  void Start() override;

  // The stored settings (absent reads as on).
  static bool IsSoundOff();
  static bool IsMusicOff();
  static bool IsVibrationOff();

  // Begins a level: launches the director's spawn routine, switches the screen to the HUD and sets
  // the in-play flag once the tutorial is done.
  void StartGame() override;
  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
  void nextBlood();
  void previousBlood();
  void SaveUserName();
  void ShareButton();
  void inOpenAppPromo();
  void watchOfflineCoinAds();
  void CloseOfflineEarn() override;
  int offlineEarnings() const override { return OfflineEarn; }
  void showGoldReward(const std::string& text) override;
  void PlayBGMusic();
  void openTutorial();
  void openTutorial1() override;
  void openTutorial2() override;
  void closeTutorial() override;

  // The offline-earnings offer for `minutes` away, or nothing when the player was away one minute or
  // less.
  static std::optional<int> OfflineOffer(double minutes);
  // The app's version read as a decimal number; 0 when it does not read as one.
  static float ParseVersion(const std::string& version);
  // Whether the notice button shows for this app version.
  static bool NoticeShown(float version);
  // The store page of the app, as the share text carries it.
  static std::string StorePageUrl();

 private:
  int savedLevel() const;
  void offerOfflineEarnings();
  void applyBlood();
  void showBloodLabel(const std::string& text, Color color);
  void showSettingButtons();
  static void setActive(const Ref<GameObject>& object, bool active);
  void openRowPopUp(int row);
  // Hooks of the collaborators that arrive with their own subsystems.
  void refreshUpgradeBadge();
  void startChestTimer();
  void scheduleOfflineNotification();
};

}  // namespace rp
