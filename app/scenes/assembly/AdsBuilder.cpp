#include "app/Assets.h"
#include "app/scenes/assembly/Scenes.h"
#include "app/scenes/content/AdContent.h"
#include "app/scenes/content/ContentReader.h"
#include "engine/Engine.h"
#include "services/ads/Advertisements.h"

namespace rp {

namespace {

// Until the game has its HTTP client, the mediation file is read only from a file:// address.
void ReadMediationFile(const std::string& url, std::function<void(std::optional<std::string>)> done) {
  constexpr const char* kFile = "file://";
  if (url.rfind(kFile, 0) != 0) {
    Debug::LogWarning("ads: " + url + " cannot be downloaded in this build; the built-in order stays");
    done(std::nullopt);
    return;
  }
  std::string text = ContentReader::ReadFile(url.substr(std::char_traits<char>::length(kFile)),
                                             AdOrder::kMaxBytes, "mediation file");
  done(text.empty() ? std::nullopt : std::optional<std::string>(std::move(text)));
}

}  // namespace

void InstallAdvertisements(Engine& engine) {
  AdContent content = AdContent::Load(AssetDir() / "ads" / "AdSettingsData.json");
  auto ads = std::make_unique<Advertisements>([settings = content.settings] { return settings; });
  ads->setConfig(content.config);
  ads->adManager().VungleRewardCount = content.vungleRewardCount;
  ads->adManager().IronsourceRewardCount = content.ironsourceRewardCount;
  ads->setDownloader(ReadMediationFile);
  Advertisements& manager = *ads;
  engine.system<Ads>().setManager(std::move(ads));
  manager.Initialize();
}

}  // namespace rp
