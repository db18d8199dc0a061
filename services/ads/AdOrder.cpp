#include "services/ads/AdOrder.h"

#include <nlohmann/json.hpp>

namespace rp {

namespace {

using Json = nlohmann::json;

// An integer field; absent keeps `value`, any other kind (or out of `lo`…`hi`) fails the document.
bool ReadInt(const Json& j, const char* key, int& value, int lo, int hi) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_number_integer()) return false;
  const auto v = it->get<long long>();
  if (v < lo || v > hi) return false;
  value = static_cast<int>(v);
  return true;
}

template <class Enum>
bool ReadEnum(const Json& j, const char* key, Enum& value, int count) {
  int raw = static_cast<int>(value);
  if (!ReadInt(j, key, raw, 0, count - 1)) return false;
  value = static_cast<Enum>(raw);
  return true;
}

bool ReadTypeSettings(const Json& j, const char* key, AdTypeSettings& s) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_object()) return false;
  constexpr int kMax = 1000000;
  return ReadEnum(*it, "adType", s.adType, 4) && ReadInt(*it, "orderAndroid", s.orderAndroid, 0, kMax) &&
         ReadInt(*it, "orderiOS", s.orderiOS, 0, kMax) &&
         ReadInt(*it, "orderWindows", s.orderWindows, 0, kMax) &&
         ReadInt(*it, "weightAndroid", s.weightAndroid, 0, kMax) &&
         ReadInt(*it, "weightiOS", s.weightiOS, 0, kMax) &&
         ReadInt(*it, "weightWindows", s.weightWindows, 0, kMax) &&
         ReadInt(*it, "percentAndroid", s.percentAndroid, 0, kMax) &&
         ReadInt(*it, "percentiOS", s.percentiOS, 0, kMax) &&
         ReadInt(*it, "percentWindows", s.percentWindows, 0, kMax);
}

bool ReadMediation(const Json& j, MediationSettings& m) {
  if (!j.is_object()) return false;
  if (!ReadEnum(j, "advertiser", m.advertiser, kSupportedAdvertiserCount)) return false;
  if (const auto name = j.find("advertiserName"); name != j.end() && name->is_string())
    m.advertiserName = name->get<std::string>();
  return ReadTypeSettings(j, "bannerSettings", m.bannerSettings) &&
         ReadTypeSettings(j, "interstitialSettings", m.interstitialSettings) &&
         ReadTypeSettings(j, "rewardedSettings", m.rewardedSettings);
}

}  // namespace

std::optional<AdOrder> AdOrder::Parse(const std::string& text) {
  if (text.size() > kMaxBytes) return std::nullopt;
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  AdOrder order;
  if (!ReadEnum(doc, "bannerMediation", order.bannerMediation, 2) ||
      !ReadEnum(doc, "interstitialMediation", order.interstitialMediation, 2) ||
      !ReadEnum(doc, "rewardedMediation", order.rewardedMediation, 2))
    return std::nullopt;
  const auto list = doc.find("advertisers");
  if (list == doc.end() || list->is_null()) return order;
  if (!list->is_array()) return std::nullopt;
  for (const Json& entry : *list) {
    MediationSettings m;
    if (!ReadMediation(entry, m)) return std::nullopt;
    order.advertisers.push_back(std::move(m));
  }
  return order;
}

}  // namespace rp
