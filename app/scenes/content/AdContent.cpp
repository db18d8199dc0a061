/*
 * Turns the text of the ad settings document into an AdContent. Load reads the file and hands its
 * text to Parse, which fills an AdSettings from the top-level values, the mediation list and the
 * advertiser list, then the network configuration and the count keys beside it. Values are read
 * through ContentReader, which is given a fallback and, for numbers, an allowed range. The
 * settings stay unset when the document cannot be parsed, while the configuration and the count
 * keys keep their defaults.
 */
#include "app/scenes/content/AdContent.h"

#include <nlohmann/json.hpp>

#include "app/scenes/content/ContentReader.h"

namespace rp {

namespace {

using Json = nlohmann::json;

// 256 * 1024 = 262144. The same limit goes to the file read and to the parse, so text handed
// straight to Parse is held to it too.
constexpr std::size_t kMaxDocument = 256u << 10;
constexpr int kMaxOrder = 1000000;
const char* const kSource = "ad settings";

// The document stores an enum as its number. The count is the number of values, not the highest
// one: 4 allows 0 to 3. The enum therefore has to be numbered from 0 without gaps, and the count
// must grow with it, or the cast could give a value without a name.
template <class Enum>
Enum ReadEnum(const ContentReader& r, const Json& j, const char* key, Enum fallback, int count) {
  return static_cast<Enum>(r.integer(j, key, static_cast<int>(fallback), 0, count - 1));
}

AdTypeSettings ReadTypeSettings(const ContentReader& r, const Json& j, const char* key) {
  AdTypeSettings s;
  const Json* t = r.object(j, key);
  // An absent block is normal for a network that lacks this kind of ad; the defaults are returned
  // as they are.
  if (t == nullptr) return s;
  s.adType = ReadEnum(r, *t, "adType", s.adType, 4);
  s.orderAndroid = r.integer(*t, "orderAndroid", 0, 0, kMaxOrder);
  s.orderiOS = r.integer(*t, "orderiOS", 0, 0, kMaxOrder);
  s.orderWindows = r.integer(*t, "orderWindows", 0, 0, kMaxOrder);
  s.weightAndroid = r.integer(*t, "weightAndroid", 0, 0, kMaxOrder);
  s.weightiOS = r.integer(*t, "weightiOS", 0, 0, kMaxOrder);
  s.weightWindows = r.integer(*t, "weightWindows", 0, 0, kMaxOrder);
  s.percentAndroid = r.integer(*t, "percentAndroid", 0, 0, 100);
  s.percentiOS = r.integer(*t, "percentiOS", 0, 0, 100);
  s.percentWindows = r.integer(*t, "percentWindows", 0, 0, 100);
  return s;
}

void ReadMediation(const Json& doc, AdSettings& s) {
  const ContentReader r(kSource, "mediationSettings");
  const Json* list = r.list(doc, "mediationSettings");
  if (list == nullptr) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    // Entries are numbered from 1 in the log, so the first one in the list is reported as 1.
    const ContentReader er(kSource, "mediationSettings " + std::to_string(i + 1));
    const Json& e = (*list)[i];
    if (!e.is_object()) {
      er.refuse("is not an object; left out");
      continue;
    }
    MediationSettings m;
    m.advertiser = ReadEnum(er, e, "advertiser", m.advertiser, kSupportedAdvertiserCount);
    // The advertiser has to be read before its name, because the fallback name is derived from it.
    m.advertiserName = er.text(e, "advertiserName", AdvertiserName(m.advertiser));
    m.bannerSettings = ReadTypeSettings(er, e, "bannerSettings");
    m.interstitialSettings = ReadTypeSettings(er, e, "interstitialSettings");
    m.rewardedSettings = ReadTypeSettings(er, e, "rewardedSettings");
    s.mediationSettings.push_back(std::move(m));
  }
}

// The fallbacks are the new struct's own values, so the defaults for a platform are kept in
// PlatformSettings and not repeated here.
PlatformSettings ReadPlatform(const ContentReader& r, const Json& j) {
  PlatformSettings p;
  p.platform = r.text(j, "platform", p.platform);
  p.enabled = r.flag(j, "enabled", p.enabled);
  p.appId = r.text(j, "appId", p.appId);
  p.idBanner = r.text(j, "idBanner", p.idBanner);
  p.idInterstitial = r.text(j, "idInterstitial", p.idInterstitial);
  p.idRewarded = r.text(j, "idRewarded", p.idRewarded);
  p.hasBanner = r.flag(j, "hasBanner", p.hasBanner);
  p.hasInterstitial = r.flag(j, "hasInterstitial", p.hasInterstitial);
  p.hasRewarded = r.flag(j, "hasRewarded", p.hasRewarded);
  p.directedForChildren = r.flag(j, "directedForChildren", p.directedForChildren);
  return p;
}

// Without a simulation block the struct's defaults apply. The fill rate is a share from 0 to 1,
// and the lower limit of 1 for the video length rules out a video of no length.
SimulatedNetworkSettings ReadSimulation(const ContentReader& r, const Json& j) {
  SimulatedNetworkSettings s;
  const Json* sim = r.object(j, "simulation");
  if (sim == nullptr) return s;
  s.loadDelay = r.number(*sim, "loadDelay", s.loadDelay, 0.0f, 600.0f);
  s.fillRate = r.number(*sim, "fillRate", s.fillRate, 0.0f, 1.0f);
  s.videoSeconds = r.number(*sim, "videoSeconds", s.videoSeconds, 1.0f, 120.0f);
  return s;
}

void ReadAdvertisers(const Json& doc, AdSettings& s) {
  const ContentReader r(kSource, "advertiserSettings");
  const Json* list = r.list(doc, "advertiserSettings");
  if (list == nullptr) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const ContentReader er(kSource, "advertiserSettings " + std::to_string(i + 1));
    const Json& e = (*list)[i];
    if (!e.is_object()) {
      er.refuse("is not an object; left out");
      continue;
    }
    AdvertiserSettings a;
    a.advertiser = ReadEnum(er, e, "advertiser", a.advertiser, kSupportedAdvertiserCount);
    // A network's SDK is off unless the document turns it on.
    a.useSDK = er.flag(e, "useSDK", false);
    // A platform entry that is not an object is skipped without a log line, unlike a bad
    // advertiser entry above, and the advertiser itself is kept.
    if (const Json* platforms = er.list(e, "platformSettings"))
      for (const Json& p : *platforms)
        if (p.is_object()) a.platformSettings.push_back(ReadPlatform(er, p));
    a.simulation = ReadSimulation(er, e);
    s.advertiserSettings.push_back(std::move(a));
  }
}

void ReadConfig(const Json& doc, JsonDatasClass& c) {
  const ContentReader r(kSource, "adConfig");
  const Json* j = r.object(doc, "adConfig");
  if (j == nullptr) return;
  // Each key is paired with a pointer to its field, and the field's present value is the fallback.
  // The first entry spells out std::pair so that the list's type can be deduced; the bare braces
  // after it take that type. A new field needs an entry here to be read at all.
  for (auto [key, field] : {std::pair{"is_Applovin", &c.is_Applovin},
                            {"is_Admob", &c.is_Admob},
                            {"is_Unity", &c.is_Unity},
                            {"is_Ironsource", &c.is_Ironsource},
                            {"is_Adcolony", &c.is_Adcolony},
                            {"is_Vungle", &c.is_Vungle}})
    *field = r.flag(*j, key, *field);
  for (auto [key, field] : {std::pair{"Applovin_SdkKey", &c.Applovin_SdkKey},
                            {"Applovin_InterID", &c.Applovin_InterID},
                            {"Applovin_RewardID", &c.Applovin_RewardID},
                            {"Admob_InterID", &c.Admob_InterID},
                            {"Admob_RewardID", &c.Admob_RewardID},
                            {"Unity_GameID", &c.Unity_GameID},
                            {"Unity_InterID", &c.Unity_InterID},
                            {"Unity_RewardID", &c.Unity_RewardID},
                            {"Ironsource_AppKey", &c.Ironsource_AppKey},
                            {"Ironsource_InterID", &c.Ironsource_InterID},
                            {"Ironsource_RewardID", &c.Ironsource_RewardID},
                            {"Vungle_AppID", &c.Vungle_AppID},
                            {"Vungle_InterID", &c.Vungle_InterID},
                            {"Vungle_RewardID", &c.Vungle_RewardID}})
    *field = r.text(*j, key, *field);
  // The upper limit works out at 24 * 365 = 8760.
  c.AdsTimer = r.integer(*j, "AdsTimer", c.AdsTimer, 0, 24 * 365);
  c.AdsOff_Count = r.integer(*j, "AdsOff_Count", c.AdsOff_Count, 0, 1000000);
}

}  // namespace

AdContent AdContent::Parse(const std::string& json) {
  AdContent c;
  const std::optional<Json> parsed =
      ContentReader::ParseObject(json, kMaxDocument, kSource, "AdSettingsData.json", "; no rewarded videos");
  if (!parsed) return c;
  const Json& doc = *parsed;
  AdSettings s;
  const ContentReader r(kSource, "AdSettingsData.json");
  s.debugMode = r.flag(doc, "debugMode", false);
  // The count of 2 allows 0 and 1 for each of the three mediation choices.
  s.bannerMediation = ReadEnum(r, doc, "bannerMediation", s.bannerMediation, 2);
  s.interstitialMediation = ReadEnum(r, doc, "interstitialMediation", s.interstitialMediation, 2);
  s.rewardedMediation = ReadEnum(r, doc, "rewardedMediation", s.rewardedMediation, 2);
  s.externalFileUrl = r.text(doc, "externalFileUrl", "");
  ReadMediation(doc, s);
  ReadAdvertisers(doc, s);
  // Set only now, after both lists are read, so a filled optional means the document was parsed,
  // even if its lists were empty. The local settings are moved from here and must not be used
  // below.
  c.settings = std::move(s);
  ReadConfig(doc, c.config);
  if (const Json* gate = r.object(doc, "adManager")) {
    for (auto [key, field] : {std::pair{"VungleRewardCount", &c.vungleRewardCount},
                              {"IronsourceRewardCount", &c.ironsourceRewardCount}}) {
      // A missing key gives back the present name, which passes the check. The first name is
      // compared with the second one's default, because the second is not read yet. A document
      // that swaps the two names therefore has both turned down and keeps both defaults.
      const std::string name = r.text(*gate, key, *field);
      // Both counts under one key would switch both networks off together.
      if (name.empty() ||
          name == (field == &c.vungleRewardCount ? c.ironsourceRewardCount : c.vungleRewardCount)) {
        r.warn(std::string(key) + " needs a key name of its own; keeping \"" + *field + "\"");
        continue;
      }
      *field = name;
    }
  }
  return c;
}

AdContent AdContent::Load(const std::filesystem::path& file) {
  return Parse(ContentReader::ReadFile(file, kMaxDocument, kSource));
}

}  // namespace rp
