/*
 * Loads the game scene when the component's Start runs.
 */
#include "app/scenes/assembly/BootLoader.h"

#include "app/scenes/assembly/Scenes.h"

namespace rp {

void BootLoader::Start() {
  SceneManager::LoadScene(kGameScene);
}

}  // namespace rp
