/*
 * Builds the boot screen, the network and update popups and the consent window out of ScreenKit
 * widgets. Each builder adds a controller component (LoadingAnim, NetwrokPopUpUI,
 * NewUpdatesPopupUI or gdpr) and stores in it the widgets it has to work with; from then on the
 * controller runs the screen. The boot screen and the popups open canvases of their own, while the
 * consent window is drawn on the canvas and kit its caller passes in.
 */
#include "app/scenes/screens/LiveScreens.h"
#include "app/Assets.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWindow.h"
#include "services/save/SaveKeys.h"
#include "ui/LoadingAnim.h"
#include "ui/NetwrokPopUpUI.h"
#include "ui/NewUpdatesPopupUI.h"
#include "ui/UiIcons.h"
#include "ui/gdpr.h"

namespace rp {

namespace {

constexpr float kButtonHeight = 132.0f;
const Color kSoftText = Color::Rgb(200, 210, 230);

// The source is added to the owner itself, so it lives as long as the owner does. With playOnAwake
// off it stays silent until a controller plays it.
AudioSource* ClickSound(GameObject* owner) {
  auto* click = owner->AddComponent<AudioSource>(AudioClip::Load(AssetDir() / "sounds" / "click.wav"));
  click->playOnAwake = false;
  click->volume = 0.8f;
  return click;
}

// The same tip for a whole start, a different one the next: the open count picks it.
const std::string& TipOfThisStart(const BootContent& content) {
  // Clamping at zero keeps a negative stored count from wrapping to a huge unsigned number. With 5
  // tips and a count of 7, the remainder 2 picks the third tip. The list must hold at least one
  // tip, because its size is the divisor.
  const auto opens = static_cast<std::size_t>(std::max(0, PlayerPrefs::GetInt(keys::kVipGameOpen)));
  return content.tips[opens % content.tips.size()];
}

void Logo(ScreenKit& kit, Component* parent) {
  kit.icon(parent, "LogoCastle", {Anchor::Center, {0.0f, 250.0f}, {260.0f, 260.0f}}, UiIcons::Castle());
  Text* name = kit.label(parent, "RAMPARTO", {Anchor::Center, {0.0f, 40.0f}, {1200.0f, 170.0f}}, 150.0f,
                         palette::kGold);
  name->bold = true;
  name->outline = 6.0f;
  name->outlineColor = Color::Rgb(90, 48, 10);
  kit.label(parent, "Hold the wall.", {Anchor::Center, {0.0f, -70.0f}, {1000.0f, 60.0f}}, 44.0f, kSoftText);
}

}  // namespace

void BuildBootScreen(const BootContent& content) {
  ScreenKit kit;
  Canvas* canvas = kit.ui().canvas("BootScreen");
  Image* back = kit.ui().panel(canvas, "Backdrop", Place::Fill(), Color::Rgb(22, 30, 52));
  Logo(kit, back);
  Slider* bar = kit.ui().slider(back, "LoadingBar", {Anchor::Bottom, {0.0f, 230.0f}, {1100.0f, 46.0f}});
  // The bar eases toward its target slowly; this range lets it fill within the countdown.
  bar->setMaxValue(0.3f);
  kit.label(back, "Loading…", {Anchor::Bottom, {0.0f, 290.0f}, {600.0f, 56.0f}}, 40.0f, kSoftText);
  // The rounded picture is drawn at the panel's own size, 1400 by 110. Change the two together, or
  // the corners get scaled.
  Image* tipPill = kit.icon(back, "TipPanel", {Anchor::Bottom, {0.0f, 70.0f}, {1400.0f, 110.0f}},
                            ScreenKit::Rounded(1400, 110, 30), palette::kPill);
  Text* tip = kit.label(tipPill, "Tip: " + TipOfThisStart(content), Place::Fill(16.0f), 38.0f, Color{});
  tip->bestFit = true;
  // The controller sits on an object of its own, outside the canvas. Its slider and load time are
  // set after AddComponent returns, so code that runs while it is being added can't rely on them.
  auto* loading = GameObject::Create("LoadingAnim")->AddComponent<LoadingAnim>();
  loading->loadingSlider = bar;
  loading->loadTime = content.loadTime;
}

void BuildLivePopups() {
  // Both controllers are made together on one canvas, so finding either one means the set already
  // stands, and a repeated call leaves it alone.
  if (NetworkPopupBase::Instance || UpdatePopupBase::Instance) return;
  ScreenKit kit;
  // Over every screen of both scenes, for the whole run.
  Canvas* canvas = kit.ui().canvas("LivePopups", 150);
  // Keeping this one object is enough: both controllers, the click sound and both windows hang
  // from it.
  DontDestroyOnLoad(canvas->gameObject());

  auto* network = canvas->gameObject()->AddComponent<NetwrokPopUpUI>();
  network->_audio = ClickSound(canvas->gameObject());
  auto net = kit.dialog(canvas, "NetworkWindowsUI", {900.0f, 620.0f}, "No connection", palette::kRed);
  network->NetworkWindowsUI = net.window;
  kit.label(net.panel, "Check your internet connection\nand try again.",
            {Anchor::Center, {0.0f, 20.0f}, {780.0f, 200.0f}}, 46.0f);
  kit.button(net.panel, "NetworkRetry", {Anchor::Bottom, {0.0f, 44.0f}, {440.0f, kButtonHeight}}, "Retry",
             palette::kGreen, Call(network, &NetwrokPopUpUI::CloseWindow), UiIcons::Retry());

  auto* update = canvas->gameObject()->AddComponent<NewUpdatesPopupUI>();
  // Shares the network popup's click source instead of adding a second one to the same object.
  update->_audio = network->_audio;
  auto upd = kit.dialog(canvas, "UpdateWindowsUI", {940.0f, 640.0f}, "New version", palette::kGreen);
  update->UpdateWindowsUI = upd.window;
  kit.label(upd.panel, "A new version of Ramparto is out.\nUpdate now for new levels and fixes.",
            {Anchor::Center, {0.0f, 20.0f}, {820.0f, 200.0f}}, 44.0f);
  // Both buttons get an empty handler and are handed to the controller through its fields, unlike
  // Retry, which is bound to CloseWindow right here. At 380 wide and 210 either side of the
  // middle, they leave a gap of 40 between them.
  update->uiNotNowButton =
      kit.button(upd.panel, "UpdateNotNow", {Anchor::Bottom, {-210.0f, 44.0f}, {380.0f, kButtonHeight}},
                 "Not now", palette::kGrey, {});
  update->uiUpdateButton =
      kit.button(upd.panel, "UpdateNow", {Anchor::Bottom, {210.0f, 44.0f}, {380.0f, kButtonHeight}}, "Update",
                 palette::kGreen, {}, UiIcons::ArrowRight());
}

void BuildConsentWindow(ScreenKit& kit, Component* canvas) {
  // The controller is not part of the window, so switching the window's object off does not switch
  // the controller off with it.
  auto* consent = GameObject::Create("gdpr")->AddComponent<gdpr>();
  auto d = kit.dialog(canvas, "gdprWindow", {1100.0f, 700.0f}, "Welcome!", palette::kBlue);
  consent->gdprWindow = d.window->gameObject();
  kit.label(d.panel,
            "Before you play, please read our\nTerms of Service and Privacy Policy.\nTap Accept to agree.",
            {Anchor::Center, {0.0f, 70.0f}, {980.0f, 180.0f}}, 42.0f);
  // The nullptr fills the icon's place in the argument list, so that the smaller text size of 40
  // can follow it.
  kit.button(d.panel, "Terms", {Anchor::Center, {-250.0f, -90.0f}, {440.0f, 100.0f}}, "Terms", palette::kGrey,
             WithClick(Call(consent, &gdpr::Terms)), nullptr, 40.0f);
  kit.button(d.panel, "Policy", {Anchor::Center, {250.0f, -90.0f}, {440.0f, 100.0f}}, "Privacy",
             palette::kGrey, WithClick(Call(consent, &gdpr::Policy)), nullptr, 40.0f);
  kit.button(d.panel, "Accept", {Anchor::Bottom, {0.0f, 44.0f}, {520.0f, kButtonHeight}}, "Accept",
             palette::kGreen, Call(consent, &gdpr::Accept));
}

}  // namespace rp
