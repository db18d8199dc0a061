#include "app/Assets.h"
#include "app/scenes/screens/LiveScreens.h"
#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "services/analytics/AppMetEvents.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"
#include "ui/UiIcons.h"
#include "ui/WindowsUI.h"

namespace rp {

Text* ButtonLabel(Button* button) {
  return button != nullptr ? button->GetComponentInChildren<Text>(true) : nullptr;
}

void BuildScreens(GameSceneParts& parts) {
  ScreenKit kit;
  UiBuilder& ui = kit.ui();
  // The controllers stay active; the wrappers are what the menu shows and hides.
  parts.menu = GameObject::Create("MenuUI")->AddComponent<MenuUI>();
  parts.hud = GameObject::Create("GameUI")->AddComponent<GameUI>();
  // Made by the boot scene; a game scene started on its own makes it here.
  if (!AppMetEvents::Instance) GameObject::Create("AppMetEvents")->AddComponent<AppMetEvents>();

  GameObject* shared = GameObject::Create("WindowsUI");
  auto* click = shared->AddComponent<AudioSource>(AudioClip::Load(AssetDir() / "sounds" / "click.wav"));
  click->playOnAwake = false;
  click->volume = 0.8f;
  ScreenParts screen{parts, shared->AddComponent<WindowsUI>()};

  Canvas* canvas = ui.canvas("Screens");
  parts.screens = canvas;
  parts.menuRoot = ui.group(canvas, "MenuUIWrapper", Place::Fill());
  parts.menu->MenuUIWrapper = parts.menuRoot->gameObject();
  parts.hudRoot = ui.group(canvas, "GameUIWrapper", Place::Fill());
  parts.menu->GameUIWrapper = parts.hudRoot->gameObject();

  BuildResearchButtons(kit, screen);
  BuildMenuScreen(kit, screen);
  BuildHudScreen(kit, screen);
  // Filled once the defenders stand (BuildUpgradeScreens); made here so that the windows cover it.
  parts.upgradesRoot = ui.group(canvas, "Upgrades", Place::Fill());

  // The balances stay in the corner on the menu and in play.
  UiRect* balances = ui.group(canvas, "Balances", {Anchor::TopRight, {-30.0f, -30.0f}, {630.0f, 90.0f}});
  parts.hud->_MoneyDisplayText =
      kit.counter(balances, "Gold", {Anchor::Right, {-330.0f, 0.0f}, {300.0f, 86.0f}}, UiIcons::Coin());
  Text* gems = kit.counter(balances, "Gems", {Anchor::Right, {0.0f, 0.0f}, {300.0f, 86.0f}}, UiIcons::Gem());
  parts.hud->gemDispalyText = gems;
  // More gems for a video, straight from the counter; the number moves over for the button.
  gems->rect()->anchoredPosition.x -= 34.0f;
  kit.roundButton(gems->transform()->parent()->gameObject()->GetComponent<UiRect>(), "GemsVideo",
                  {-6.0f, 0.0f}, Anchor::Right, 72.0f, UiIcons::Plus(), palette::kGreen,
                  Call(screen.windows, &WindowsUI::addGemsAds));

  BuildScreenWindows(kit, screen);
  BuildSettingsScreen(kit, screen);
  BuildConsentWindow(kit, canvas);
}

}  // namespace rp
