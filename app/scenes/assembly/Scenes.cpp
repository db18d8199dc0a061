/*
 * Ties each scene's number and name to the function that builds it.
 */
#include "app/scenes/assembly/Scenes.h"

#include "engine/Engine.h"

namespace rp {

void RegisterScenes(SceneLoader& scenes) {
  scenes.add(kBootScene, "Boot", BuildBootScene);
  scenes.add(kGameScene, "Game", BuildGameScene);
}

}  // namespace rp
