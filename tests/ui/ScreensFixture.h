#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/Boss.h"
#include "game/battle/LevelEnd.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/state/Wallet.h"
#include "services/ads/AdsAvailability.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"
#include "tests/support/TestWorld.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"
#include "ui/WindowsUI.h"

namespace rp::test {

using Json = nlohmann::ordered_json;

// An ad network that always has a video loaded: it counts what it is asked and never completes a
// video by itself (the grant belongs to the ads manager).
class LoadedAdNetwork : public NoAdNetworks {
 public:
  bool IsRewardVideoAvailable() override { return true; }
  void ShowRewardedVideo() override { ++shown; }
  int shown = 0;
};

// The real game scene on the manual clock, with the screen driven like a finger.
class ScreensTest : public ::testing::Test {
 protected:
  // A returning player past the first level's tutorial: the first-run consent window would cover the
  // screens under test and the tutorial's lock would hold the buttons they press (the tutorial's own
  // tests start without its mark).
  void SetUp() override {
    RegisterScenes(world.engine().scenes());
    PlayerPrefs::SetInt(keys::kShowWin, 1);
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  }

  // Loads the game scene (as the boot scene hands over) and lets every object start.
  void loadGame() {
    world.engine().scenes().loadNow(kGameScene);
    world.frames(2);
  }
  // Taps the button and runs frames until the game scene has been loaded again.
  void tapAndReload(const std::string& buttonName) {
    const int loads = world.engine().scenes().loadCount();
    tap(buttonName);
    for (int i = 0; i < 600 && world.engine().scenes().loadCount() == loads; ++i) world.frames(1);
    ASSERT_GT(world.engine().scenes().loadCount(), loads)
        << buttonName << " did not load the game scene again";
    world.frames(2);
  }
  // The settings record, as the boot scene would have made it.
  GetIds& settings() {
    if (!GetIds::Instance) GameObject::Create("GetIds")->AddComponent<GetIds>();
    return *GetIds::Instance;
  }
  LoadedAdNetwork& loadedAds() {
    auto network = std::make_unique<LoadedAdNetwork>();
    LoadedAdNetwork& ref = *network;
    world.engine().system<Ads>().setManager(std::move(network));
    return ref;
  }
  NoAdNetworks* noAds() { return dynamic_cast<NoAdNetworks*>(&Ads::Current()); }

  // A finger tap on the control (button, input field) with this object name, as the player does it.
  void tap(const std::string& controlName) {
    Selectable* control = nullptr;
    for (Selectable* s : FindObjectsOfType<Selectable>())
      if (s->gameObject()->name() == controlName && s->IsInteractable()) control = s;
    ASSERT_NE(control, nullptr) << controlName << " is not on the screen";
    const Vector2 at = control->rect()->screenCenter();
    Input& input = world.engine().system<Input>();
    input.injectPointer(TouchPhase::Began, at.x, at.y);
    input.injectPointer(TouchPhase::Ended, at.x, at.y);
    world.frames(3);
  }
  // A tap on an empty stretch of sky: the first level's hint goes at any press.
  void tapSky() {
    const Display& display = world.engine().system<Display>();
    const Vector2 at(static_cast<float>(display.width()) * 0.3f, static_cast<float>(display.height()) * 0.7f);
    Input& input = world.engine().system<Input>();
    input.injectPointer(TouchPhase::Began, at.x, at.y);
    input.injectPointer(TouchPhase::Ended, at.x, at.y);
    world.frames(3);
  }
  bool shown(const Ref<UiWindow>& window) const { return window && window->isShown(); }
  // Lets a window's opening or closing run to its end (on unscaled time).
  void settle() { world.frames(20); }

  // The current level's boss walked onto the field now (at the first spawn point's place), started.
  Boss* spawnBoss() {
    QuestManager* director = QuestManager::Instance.get();
    const Quest* quest = director != nullptr ? director->currentQuest() : nullptr;
    if (quest == nullptr || !quest->BossPrefab) return nullptr;
    GameObject* copy =
        Instantiate(quest->BossPrefab->gameObject(), director->transform()->position(), math::Identity());
    world.frames(2);
    return copy != nullptr ? copy->GetComponent<Boss>() : nullptr;
  }

  GameUI& hud() { return *GameUI::Instance; }
  MenuUI& menu() { return *MenuUI::Instance; }

  std::vector<Json> events() const {
    std::vector<Json> out;
    std::ifstream in(world.dataDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
  }
  std::vector<Json> events(const std::string& name) const {
    std::vector<Json> out;
    for (Json& e : events())
      if (e["event"] == name) out.push_back(std::move(e));
    return out;
  }
  static std::vector<std::string> keysOf(const Json& event) {
    std::vector<std::string> keys;
    for (const auto& item : event["params"].items()) keys.push_back(item.key());
    return keys;
  }
  // The stored last session, `away` before the device's (pinned) now.
  void leftGameAgo(std::chrono::seconds away) {
    Device& device = world.engine().system<Device>();
    const auto now = std::chrono::system_clock::now();
    device.pinNow(now);
    PlayerPrefs::SetString(keys::kLastSession, device.formatLocalDateTime(now - away));
  }

  TestWorld world;
};

}  // namespace rp::test
