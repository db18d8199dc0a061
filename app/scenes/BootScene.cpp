/*
 * Fills the boot scene with one object whose BootLoader loads the game scene.
 */
#include "app/scenes/BootLoader.h"
#include "app/scenes/Scenes.h"
#include "engine/Engine.h"

namespace rp {

void BuildBootScene() {
  GameObject* loader = GameObject::Create("BootLoader");
  loader->AddComponent<BootLoader>();
}

}  // namespace rp
