/*
 * Lays out the pop-up windows and the loading overlay and connects them to the controllers that
 * run them. BuildScreenWindows calls the builders in drawing order on one canvas. Each dialog
 * comes from the kit, its window is stored in a field of GameUI, MenuUI or WindowsUI, and its
 * buttons call back into those controllers. Texts and icons that change later are stored the same
 * way, while fixed ones are made and let go. The controllers must exist beforehand, because their
 * fields are written without a null check.
 */
#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWindow.h"
#include "ui/CountUp.h"
#include "ui/GameUI.h"
#include "ui/LevelLoading.h"
#include "ui/MenuUI.h"
#include "ui/UiIcons.h"
#include "ui/WindowsUI.h"

namespace rp {

namespace {

constexpr float kButtonHeight = 132.0f;

// Two buttons side by side at the bottom of a dialog.
Place LeftButton(float width) {
  // The offset is to the button's middle, so a left and a right button of equal width always stand
  // 40 pixels apart. Two of 420 take 880 pixels, which the dialog's width has to hold.
  return {Anchor::Bottom, {-width * 0.5f - 20.0f, 44.0f}, {width, kButtonHeight}};
}
Place RightButton(float width) {
  return {Anchor::Bottom, {width * 0.5f + 20.0f, 44.0f}, {width, kButtonHeight}};
}
Place MiddleButton(float width) {
  return {Anchor::Bottom, {0.0f, 44.0f}, {width, kButtonHeight}};
}

// No onClose is passed, so there is no cross in the corner and Resume is the way back to the game.
void PauseWindow(ScreenKit& kit, Component* canvas, GameUI* hud) {
  auto d = kit.dialog(canvas, "PauseWindow", {820.0f, 720.0f}, "Paused", palette::kBlue);
  hud->PauseWindow = d.window;
  const float w = 520.0f;
  // The column steps by 160 for buttons 132 high, which leaves gaps of 28. The third ends 572
  // below the top of the 720 panel, 42 above the contact button.
  kit.button(d.panel, "Resume", {Anchor::Top, {0.0f, -120.0f}, {w, kButtonHeight}}, "Resume", palette::kGreen,
             Call(hud, &GameUI::PauseActive), UiIcons::Play());
  // Call takes only methods without arguments, so the restart needs its own lambda. It holds the
  // HUD through the same kind of weak Ref and does nothing once the HUD is gone.
  kit.button(
      d.panel, "Restart", {Anchor::Top, {0.0f, -280.0f}, {w, kButtonHeight}}, "Restart", palette::kBlue,
      [ref = Ref<GameUI>(hud)] {
        if (GameUI* h = ref.get()) h->RestartGame(1);
      },
      UiIcons::Retry());
  kit.button(d.panel, "Home", {Anchor::Top, {0.0f, -440.0f}, {w, kButtonHeight}}, "Menu", palette::kOrange,
             Call(hud, &GameUI::backtoHome), UiIcons::Home());
  hud->contactBtn =
      kit.button(d.panel, "Contact", {Anchor::BottomLeft, {30.0f, 26.0f}, {300.0f, 80.0f}}, "Contact us",
                 palette::kGrey, WithClick(Call(hud, &GameUI::ContactUsBtn)), UiIcons::Mail(), 34.0f)
          ->gameObject();
#ifdef RP_DEV_BUILD
  // Exists only in builds with RP_DEV_BUILD. It shares the bottom strip with the contact button:
  // 330 pixels used on the left and 270 on the right leave 220 between them on the 820 panel.
  kit.button(d.panel, "DeleteSaves", {Anchor::BottomRight, {-30.0f, 26.0f}, {240.0f, 80.0f}}, "Erase save",
             palette::kRed, WithClick(Call(hud, &GameUI::DeleteAllSaves)), nullptr, 32.0f);
#endif
}

void OfferWindows(ScreenKit& kit, Component* canvas, GameUI* hud) {
  auto header = kit.dialog(canvas, "HeaderAdsUI", {900.0f, 680.0f}, "Free bonus", palette::kOrange,
                           WithClick(Call(hud, &GameUI::CloseHeaderWindow)));
  hud->HeaderAdsUI = header.window;
  // Must be filled before the icon below is made, which starts with the first entry.
  hud->headerIcons = {UiIcons::CoinPile(), UiIcons::Gem(), UiIcons::Clock(), UiIcons::Coin()};
  hud->headerAdsIconImg =
      kit.icon(header.panel, "Icon", {Anchor::Top, {0.0f, -110.0f}, {190.0f, 190.0f}}, hud->headerIcons[0]);
  // Between the icon and the caption; a two-line bonus shrinks to fit rather than crowd the caption.
  hud->_headerAdRewardText =
      kit.label(header.panel, "", {Anchor::Center, {0.0f, -20.0f}, {780.0f, 140.0f}}, 64.0f);
  hud->_headerAdRewardText->bestFit = true;
  // The box ends 430 below the panel's top and the caption starts at 434, so a long text can only
  // shrink, and this is how far it may go.
  hud->_headerAdRewardText->bestFitMinSize = 40.0f;
  kit.label(header.panel, "Watch a short video to get it.", {Anchor::Bottom, {0.0f, 190.0f}, {780.0f, 56.0f}},
            38.0f, Color::Rgb(200, 210, 230));
  kit.button(header.panel, "HeaderWatch", MiddleButton(440.0f), "Watch", palette::kPurple,
             Call(hud, &GameUI::watchHeaderAdsButton), UiIcons::Video());

  auto upgrade = kit.dialog(canvas, "AdsWindowsUI", {900.0f, 680.0f}, "Free upgrade", palette::kGreen,
                            WithClick(Call(hud, &GameUI::CloseUpgradeWindow)));
  hud->AdsWindowsUI = upgrade.window;
  // The same order holds as for the header icons: the list first, then the picture that shows its
  // first entry.
  hud->popupIcons = {UiIcons::Sword(), UiIcons::Spear(), UiIcons::Bow(), UiIcons::Catapult()};
  hud->popupIconImg =
      kit.icon(upgrade.panel, "Icon", {Anchor::Top, {0.0f, -110.0f}, {190.0f, 190.0f}}, hud->popupIcons[0]);
  hud->_upgradeAdDisplayText =
      kit.label(upgrade.panel, "", {Anchor::Center, {0.0f, -50.0f}, {800.0f, 160.0f}}, 50.0f);
  kit.button(upgrade.panel, "UpgradeWatch", MiddleButton(440.0f), "Watch", palette::kPurple,
             Call(hud, &GameUI::watchAdButton), UiIcons::Video());

  // Without onClose the OK button is the one control here that closes this window.
  auto canon = kit.dialog(canvas, "CanonComingUI", {900.0f, 620.0f}, "Top level", palette::kBlue);
  hud->CanonComingUI = canon.window;
  kit.icon(canon.panel, "Icon", {Anchor::Top, {0.0f, -110.0f}, {180.0f, 180.0f}}, UiIcons::Catapult());
  kit.label(canon.panel, "Your catapult is as strong as it gets.\nNew catapults are coming soon!",
            {Anchor::Center, {0.0f, -60.0f}, {800.0f, 150.0f}}, 44.0f);
  kit.button(canon.panel, "CanonComingOk", MiddleButton(340.0f), "OK", palette::kGreen,
             WithClick(Call(hud, &GameUI::CloseCanonComingWindow)));
}

// None of these three windows passes onClose, so they have no cross and the player answers through
// the buttons laid out here.
void ResultWindows(ScreenKit& kit, Component* canvas, GameUI* hud) {
  auto dead = kit.dialog(canvas, "DeadWindow", {900.0f, 560.0f}, "Continue?", palette::kOrange);
  hud->DeadWindow = dead.window;
  hud->_levelDeadDisplayText =
      kit.label(dead.panel, "Level 1", {Anchor::Center, {0.0f, 40.0f}, {800.0f, 90.0f}}, 60.0f);
  kit.button(dead.panel, "Continue", MiddleButton(460.0f), "Continue", palette::kPurple,
             Call(hud, &GameUI::continueAdBtn), UiIcons::Video());

  auto won = kit.dialog(canvas, "WinnerWindow", {1040.0f, 720.0f}, "Victory!", palette::kGold);
  // Replaces the outline that dialog derives from the ribbon: gold at 0.35 would be a dull olive
  // of about 89, 77, 17, and this brown is warmer.
  won.title->outlineColor = Color::Rgb(120, 70, 0);
  hud->WinnerWindow = won.window;
  // The stars stand at -170, 0 and 170, and the middle one is larger and 30 pixels higher. Index 0
  // is the left star.
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 170.0f;
    const float size = i == 1 ? 170.0f : 130.0f;
    // All three objects are named "Star", so the place in winStars is what tells them apart.
    hud->winStars[static_cast<std::size_t>(i)] = kit.icon(
        won.panel, "Star", {Anchor::Top, {x, i == 1 ? -90.0f : -120.0f}, {size, size}}, UiIcons::Star());
  }
  hud->_winnerDisplayText =
      kit.label(won.panel, "Level 1", {Anchor::Center, {0.0f, 60.0f}, {800.0f, 80.0f}}, 56.0f);
  Image* reward = kit.panel(won.panel, "Reward", {Anchor::Center, {0.0f, -60.0f}, {520.0f, 130.0f}},
                            palette::kPanelInset);
  kit.icon(reward, "Coin", {Anchor::Left, {30.0f, 0.0f}, {100.0f, 100.0f}}, UiIcons::Coin());
  // The coin ends 130 from the left edge, so the number starts at 150 and its 340 pixels end 30
  // short of the right edge.
  hud->_winnerCoinText = kit.label(reward, "0", {Anchor::StretchLeft, {150.0f, 0.0f}, {340.0f, 0.0f}}, 84.0f,
                                   palette::kGold, TextAnchor::MiddleLeft);
  // The counting component sits on the text's own object but is still told its text through a
  // field. Both pointers in the HUD must refer to the same text.
  hud->winnerCoinCount = hud->_winnerCoinText->gameObject()->AddComponent<CountUp>();
  hud->winnerCoinCount->label = hud->_winnerCoinText;
  hud->coinn2x_btn = kit.button(won.panel, "Double", LeftButton(420.0f), "x2 reward", palette::kPurple,
                                WithClick(Call(hud, &GameUI::coin2xReward)), UiIcons::Video(), 50.0f);
  kit.button(won.panel, "Collect", RightButton(420.0f), "Collect", palette::kGreen,
             WithClick(Call(hud, &GameUI::nextLevel)), UiIcons::Coin(), 50.0f);

  auto failed = kit.dialog(canvas, "FailedWindow", {1040.0f, 700.0f}, "Defeat", palette::kRed);
  hud->FailedWindow = failed.window;
  kit.icon(failed.panel, "Castle", {Anchor::Top, {0.0f, -100.0f}, {170.0f, 170.0f}}, UiIcons::Castle());
  kit.label(failed.panel, "The castle has fallen", {Anchor::Center, {0.0f, 20.0f}, {900.0f, 80.0f}}, 56.0f,
            Color::Rgb(255, 120, 100));
  hud->_failedDisplayText =
      kit.label(failed.panel, "Level 1", {Anchor::Center, {0.0f, -60.0f}, {800.0f, 70.0f}}, 50.0f);
  kit.button(failed.panel, "Skip", LeftButton(400.0f), "Skip level", palette::kPurple,
             WithClick(Call(hud, &GameUI::levelSkip)), UiIcons::Video(), 50.0f);
  kit.button(failed.panel, "Retry", RightButton(400.0f), "Retry", palette::kGreen,
             WithClick(Call(hud, &GameUI::restartLevel)), UiIcons::Retry(), 50.0f);
  // This sits inside the top left corner, away from the side where dialog puts a close button. It
  // needs a lambda for the same reason as Restart, and passes 0 where Restart passes 1.
  kit.roundButton(failed.panel, "Menu", {30.0f, -30.0f}, Anchor::TopLeft, 110.0f, UiIcons::Home(),
                  palette::kOrange, [ref = Ref<GameUI>(hud)] {
                    if (GameUI* h = ref.get()) h->RestartGame(0);
                  });
}

void RateWindow(ScreenKit& kit, Component* canvas, GameUI* hud) {
  auto rate = kit.dialog(canvas, "RateUsUI", {940.0f, 640.0f}, "Enjoying Ramparto?", palette::kBlue);
  hud->RateUsUI = rate.window;
  hud->rateUrl = MenuUI::StorePageUrl();
  // The five stars run from -260 to 260 in steps of 130, with 10 pixels between them. They are
  // plain pictures without handlers; only the Rate button below leads on.
  for (int i = 0; i < 5; ++i)
    kit.icon(rate.panel, "Star",
             {Anchor::Top, {(static_cast<float>(i) - 2.0f) * 130.0f, -110.0f}, {120.0f, 120.0f}},
             UiIcons::Star());
  kit.label(rate.panel, "Tell us with a rating.\nIt helps us make the game better!",
            {Anchor::Center, {0.0f, -20.0f}, {840.0f, 150.0f}}, 44.0f);
  // Both buttons go without WithClick, so no click sound is added here; wrapping a handler that
  // already clicks would play it twice.
  kit.button(rate.panel, "RateLater", LeftButton(340.0f), "Later", palette::kGrey,
             Call(hud, &GameUI::CloseRateWindow));
  kit.button(rate.panel, "RateGive", RightButton(340.0f), "Rate", palette::kGreen,
             Call(hud, &GameUI::GiveRate), UiIcons::Star());
}

// Unlike the other builders this one fills MenuUI and WindowsUI rather than the HUD, so both must
// be made before it runs.
void MenuWindows(ScreenKit& kit, Component* canvas, MenuUI* menu, WindowsUI* windows) {
  auto offline = kit.dialog(canvas, "OfflineEarnWindow", {980.0f, 700.0f}, "Welcome back!", palette::kGreen,
                            WithClick(Call(menu, &MenuUI::CloseOfflineEarn)));
  menu->offlineEarnWindow = offline.window;
  kit.label(offline.panel, "While you were away your castle earned",
            {Anchor::Top, {0.0f, -100.0f}, {880.0f, 60.0f}}, 40.0f, Color::Rgb(210, 220, 236));
  Image* earned = kit.panel(offline.panel, "Earned", {Anchor::Center, {0.0f, 50.0f}, {560.0f, 150.0f}},
                            palette::kPanelInset);
  kit.icon(earned, "Coins", {Anchor::Left, {24.0f, 0.0f}, {130.0f, 130.0f}}, UiIcons::CoinPile());
  // The coins end at 154, so the amount starts at 170 and its box ends 30 before the edge of the
  // 560 panel.
  menu->_earnOfflineDisplayText =
      kit.label(earned, "+0", {Anchor::StretchLeft, {170.0f, 0.0f}, {360.0f, 0.0f}}, 90.0f, palette::kGold,
                TextAnchor::MiddleLeft);
  menu->_earnOfflineDescriptionText =
      kit.label(offline.panel, "", {Anchor::Center, {0.0f, -100.0f}, {880.0f, 110.0f}}, 38.0f);
  kit.button(offline.panel, "OfflineCollect", MiddleButton(480.0f), "Collect", palette::kPurple,
             WithClick(Call(menu, &MenuUI::watchOfflineCoinAds)), UiIcons::Video());

  auto notice = kit.dialog(canvas, "NoticeWindow", {1100.0f, 720.0f}, "News", palette::kOrange);
  windows->noticeWindow = notice.window;
  // The text stretches with the panel: 50 pixels free at each side, 130 above for the ribbon and
  // 190 below. The button reaches 176 from the bottom, so a full text box stops 14 above it.
  windows->descriptionTxt = kit.label(notice.panel, "", {Anchor::Stretch, {0.0f, 30.0f}, {-100.0f, -320.0f}},
                                      44.0f, Color{}, TextAnchor::UpperLeft);
  kit.button(notice.panel, "NoticeClose", MiddleButton(360.0f), "Close", palette::kGreen,
             Call(windows, &WindowsUI::CloseNoticeWindow));
}

// Opens over whichever window offered the video, so it has to be built after the offer, result and
// menu windows.
void NoVideoWindow(ScreenKit& kit, Component* canvas, GameUI* hud) {
  auto none = kit.dialog(canvas, "NotAdsLoadUI", {860.0f, 560.0f}, "No video", palette::kPurple);
  hud->NotAdsLoadUI = none.window;
  kit.icon(none.panel, "Icon", {Anchor::Top, {0.0f, -100.0f}, {150.0f, 150.0f}}, UiIcons::Video());
  kit.label(none.panel, "There is no video right now.\nPlease try again later.",
            {Anchor::Center, {0.0f, -30.0f}, {780.0f, 140.0f}}, 44.0f);
  kit.button(none.panel, "NoVideoOk", MiddleButton(320.0f), "OK", palette::kGreen,
             Call(hud, &GameUI::CloseNotAdsWindow));
}

void LoadingOverlay(ScreenKit& kit, Component* canvas, GameUI* hud) {
  UiBuilder& ui = kit.ui();
  // Filling the canvas means square corners, as panel rounds only fixed sizes. A panel also takes
  // presses, so the screens underneath cannot be used while it shows.
  Image* overlay = kit.panel(canvas, "LoadingScreen", Place::Fill(), Color::Rgb(16, 22, 38));
  kit.label(overlay, "RAMPARTO", {Anchor::Center, {0.0f, 120.0f}, {1200.0f, 180.0f}}, 140.0f, palette::kGold)
      ->outlineColor = Color::Rgb(96, 46, 10);
  kit.label(overlay, "Loading…", {Anchor::Center, {0.0f, -40.0f}, {600.0f, 70.0f}}, 52.0f);
  auto* loading = overlay->gameObject()->AddComponent<LevelLoading>();
  loading->sceneID = 1;
  loading->sceneProgress = ui.slider(overlay, "Progress", {Anchor::Center, {0.0f, -140.0f}, {900.0f, 46.0f}});
  // Hidden once its children and the loading component are set up. The HUD keeps the object
  // itself, since that is what has to be switched on again.
  overlay->gameObject()->SetActive(false);
  hud->LoadingScreen = overlay->gameObject();
}

}  // namespace

// Needs the canvas, the HUD, the menu and WindowsUI already in place, which BuildScreens sees to
// before it calls this.
void BuildScreenWindows(ScreenKit& kit, ScreenParts& parts) {
  Component* canvas = parts.scene.screens;
  GameUI* hud = parts.scene.hud;
  // Later windows draw over earlier ones: the no-video window must cover the result windows.
  PauseWindow(kit, canvas, hud);
  OfferWindows(kit, canvas, hud);
  ResultWindows(kit, canvas, hud);
  RateWindow(kit, canvas, hud);
  MenuWindows(kit, canvas, parts.scene.menu, parts.windows);
  NoVideoWindow(kit, canvas, hud);
  // Last of this group, so it covers all the windows above. BuildScreens adds the settings and
  // consent windows to the same canvas afterwards, and those draw over it.
  LoadingOverlay(kit, canvas, hud);
}

}  // namespace rp
