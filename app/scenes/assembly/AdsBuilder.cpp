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
  Advertisements& manager = *ads;
  engine.system<Ads>().setManager(std::move(ads));
  manager.Initialize();
}

}  // namespace rp
