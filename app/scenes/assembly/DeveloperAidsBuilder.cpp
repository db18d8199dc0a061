#include "app/scenes/assembly/GameScene.h"
#include "ui/ScreenShotManager.h"

namespace rp {

// The other aids (Quit, MoyseTest, PlayerController, CustomMask) are placed by hand when needed: Escape
// already opens the exit window, and none of them has a part in the game.
void BuildDeveloperAids() {
  GameObject::Create("ScreenShotManager")->AddComponent<ScreenShotManager>();
}

}  // namespace rp
