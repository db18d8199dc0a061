/*
 * Loads the game scene when the component's Start runs.
 */
#include "app/scenes/BootLoader.h"

#include "app/scenes/Scenes.h"

namespace rp {

void BootLoader::Start() {
  SceneManager::LoadScene(kGameScene);
}

}  // namespace rp
