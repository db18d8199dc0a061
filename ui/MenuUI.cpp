#include "ui/MenuUI.h"

#include "engine/ui/Slider.h"
#include "game/battle/QuestManager.h"
#include "game/state/DoNotDestroy.h"
#include "game/state/SaveKeys.h"
#include "ui/GameUI.h"

namespace rp {

Ref<MenuUI> MenuUI::Instance;
bool MenuUI::IsGame = false;

void MenuUI::Awake() {
  RegisterInstance(Instance, this);
  if (GameUIWrapper) GameUIWrapper->SetActive(false);
  if (cannonPointController) cannonPointController->SetActive(false);
  IsGame = false;
}

void MenuUI::Start() {
  if (MenuUIWrapper) MenuUIWrapper->SetActive(true);
  // A reload that carries "NextLevel" (next level, retry) goes straight into play.
  if (PlayerPrefs::HasKey(keys::kNextLevel)) {
    StartGame();
    PlayerPrefs::DeleteKey(keys::kNextLevel);
  }
}

void MenuUI::StartGame() {
  if (QuestManager::Instance) {
    QuestManager::Instance->StartSpawning();
  } else {
    Debug::LogWarning("StartGame: the scene has no level director; nothing will spawn");
  }
  // Until the tutorial is finished it is the tutorial that lets play begin.
  if (PlayerPrefs::HasKey(keys::kTutorialUI)) IsGame = true;
  if (cannonPointController) cannonPointController->SetActive(true);
  if (GameUIWrapper) GameUIWrapper->SetActive(true);
  if (MenuUIWrapper) MenuUIWrapper->SetActive(false);
  if (GameUI* hud = GameUI::Instance; hud != nullptr && hud->levelSlider)
    hud->levelSlider->gameObject()->SetActive(true);
  // No offline-earnings window later in this run once play has started.
  if (DoNotDestroy::Instance) DoNotDestroy::Instance->isOfflineEarnShow = true;
  Time::setTimeScale(1.0f);
}

}  // namespace rp
