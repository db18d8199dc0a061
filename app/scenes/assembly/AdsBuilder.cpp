#include "app/Assets.h"
#include "app/scenes/assembly/Scenes.h"
#include "app/scenes/content/AdContent.h"
#include "engine/Engine.h"
#include "services/ads/Advertisements.h"

namespace rp {

void InstallAdvertisements(Engine& engine) {
  AdContent content = AdContent::Load(AssetDir() / "ads" / "AdSettingsData.json");
  auto ads = std::make_unique<Advertisements>([settings = content.settings] { return settings; });
  ads->setConfig(content.config);
  ads->adManager().VungleRewardCount = content.vungleRewardCount;
  ads->adManager().IronsourceRewardCount = content.ironsourceRewardCount;
  // Started by the boot's remote configuration, once it has had its say on the configuration.
  engine.system<Ads>().setManager(std::move(ads));
}

}  // namespace rp
