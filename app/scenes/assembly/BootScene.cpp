#include "app/scenes/assembly/BootLoader.h"
#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "services/analytics/AppMetEvents.h"
#include "services/settings/GetIds.h"

namespace rp {

void BuildBootScene() {
  // The settings record lives for the whole run; the screens read the connection state from it.
  if (!GetIds::Instance) GameObject::Create("GetIds")->AddComponent<GetIds>();
  // The loading screen reports the open count; the reporter stays for the game scene.
  if (!AppMetEvents::Instance) GameObject::Create("AppMetEvents")->AddComponent<AppMetEvents>();
  GameObject* loader = GameObject::Create("BootLoader");
  loader->AddComponent<BootLoader>();
  BuildSaveNotice();
}

}  // namespace rp
