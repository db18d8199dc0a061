#include "app/HeadlessPlay.h"

#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "game/battle/QuestManager.h"
#include "services/settings/GetIds.h"
#include "ui/MenuUI.h"
#include "ui/Tutorial.h"
#include "ui/gdpr.h"

namespace rp {

bool HeadlessPlay::start() {
  if (!engine_.scenes().has(kGameScene)) RegisterScenes(engine_.scenes());
  if (engine_.scenes().activeIndex() != kGameScene) {
    if (engine_.scenes().activeIndex() != kBootScene) engine_.scenes().loadNow(kBootScene);
    // The boot scene hands over to the game scene after its countdown; a settings document on its way
    // holds it up to the document's time-out, which is real time.
    for (int i = 0; i < 600 && !engine_.quitRequested() && engine_.scenes().activeIndex() != kGameScene;) {
      if (!GetIds::Current().downloading()) ++i;
      engine_.step(kFrame);
    }
  }
  if (engine_.scenes().activeIndex() != kGameScene) return false;
  engine_.step(kFrame);  // every object of the scene has started
  // A first start asks for the terms first; the player accepts them, as the autoplayer does.
  if (gdpr* consent = FindObjectOfType<gdpr>();
      consent != nullptr && consent->gdprWindow && consent->gdprWindow->activeSelf())
    consent->Accept();
  // Nobody presses play headless; a reload that carries "NextLevel" has started play already.
  if (MenuUI* menu = MenuUI::Instance;
      menu != nullptr && QuestManager::Instance && !QuestManager::Instance->spawning())
    menu->StartGame();
  // Nobody follows the first level's tutorial either: it lets play run at once.
  if (Tutorial* tutorial = Tutorial::Instance; tutorial != nullptr && Tutorial::Running())
    tutorial->SkipTutorial();
  playStart_ = engine_.clock().time;
  return true;
}

void HeadlessPlay::step() {
  engine_.step(kFrame);
}

double HeadlessPlay::playTime() const {
  return engine_.clock().time - playStart_;
}

LevelReport HeadlessPlay::report() const {
  return LevelReport::Read(playTime());
}

LevelReport HeadlessPlay::playUntilEnd(double maxSeconds) {
  for (;;) {
    const LevelReport r = report();
    if (r.outcome != LevelReport::Outcome::Playing || r.seconds >= maxSeconds - 1e-9 ||
        engine_.quitRequested())
      return r;
    step();
  }
}

}  // namespace rp
