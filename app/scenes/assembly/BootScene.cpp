/*
 * Builds the boot scene: the objects that live for the whole run, then the boot screen and the
 * save notice. Each app-wide object is created only while its static Instance is unset, so booting
 * again makes no second one. Their service addresses come from the engine's LiveAddresses.
 */
#include "app/Assets.h"
#include "app/scenes/assembly/Scenes.h"
#include "app/scenes/screens/LiveScreens.h"
#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/Engine.h"
#include "engine/device/HttpRemoteConfig.h"
#include "services/analytics/AppMetEvents.h"
#include "services/settings/GetIds.h"
#include "services/settings/LiveAddresses.h"
#include "services/settings/Locating.h"
#include "services/settings/NewRemote.h"
#include "services/settings/UnityNotification.h"
#include "ui/TextSize.h"

namespace rp {

namespace {

// Returns null when no address is configured, and NewRemote then starts without a service. The
// cache file is set only if the engine has a data directory.
std::shared_ptr<RemoteConfigService> RemoteConfigClient() {
  Engine& engine = Engine::Current();
  const std::string& url = engine.system<LiveAddresses>().remoteConfigUrl;
  if (url.empty()) return nullptr;
  HttpRemoteConfigOptions options;
  options.baseUrl = url;
  const auto& dataDir = engine.options().dataDir;
  if (!dataDir.empty()) options.cacheFile = dataDir / "remote-config.json";
  return std::make_shared<HttpRemoteConfig>(engine.store(), std::move(options));
}

// The objects that live for the whole run, made by the first boot only.
void BuildAppWideObjects() {
  // The reporter first: the settings download and the notifications report through it.
  if (!AppMetEvents::Instance) GameObject::Create("AppMetEvents")->AddComponent<AppMetEvents>();
  if (!GetIds::Instance) {
    GameObject* settings = GameObject::Create("GetIds");
    settings->AddComponent<GetIds>()->jsonURL = Engine::Current().system<LiveAddresses>().settingsUrl;
  }
  if (!UnityNotification::Instance) {
    GameObject* notifications = GameObject::Create("UnityNotification");
    DontDestroyOnLoad(notifications);
    notifications->AddComponent<UnityNotification>();
  }
  if (!NewRemote::Instance) {
    GameObject* remote = GameObject::Create("NewRemote");
    DontDestroyOnLoad(remote);
    remote->AddComponent<NewRemote>()->service = RemoteConfigClient();
    // Shares the NewRemote object, so it is created once and survives scene loads along with it.
    remote->AddComponent<Locating>();
  }
  BuildLivePopups();
}

}  // namespace

void BuildBootScene() {
  // Applied before any of the scene's text is built.
  TextSize::Apply(Engine::Current());
  BuildAppWideObjects();
  BuildBootScreen(BootContent::Load(AssetDir()));
  BuildSaveNotice();
  WidenTouchTargets();
}

}  // namespace rp
