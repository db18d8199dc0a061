/*
 * Turns the text of a mediation file into an AdOrder or refuses it whole. Parse checks size and
 * JSON form, lints the document against the shape and Rules, and fills a record only when no error
 * was found.
 */
#include "services/ads/AdOrder.h"

#include <nlohmann/json.hpp>

#include "engine/json/JsonLint.h"

namespace rp {

const JsonFields<AdOrder>& AdOrder::Fields() {
  static const JsonFields<AdOrder> fields{{"bannerMediation", &AdOrder::bannerMediation},
                                          {"interstitialMediation", &AdOrder::interstitialMediation},
                                          {"rewardedMediation", &AdOrder::rewardedMediation},
                                          {"advertisers", &AdOrder::advertisers}};
  return fields;
}

const JsonRules& AdOrder::Rules() {
  static const JsonRules rules = [] {
    using S = JsonRules::Severity;
    JsonRules r;
    r.missingReadsAsZero = false;
    for (const char* kind : {"bannerMediation", "interstitialMediation", "rewardedMediation"})
      r.limits.push_back({kind, 0, 1, S::Error, "0 is by order, 1 by weight"});
    r.limits.push_back(
        {"advertisers[].advertiser", 0, kSupportedAdvertiserCount - 1, S::Error, "no such network"});
    for (const char* type : {"bannerSettings", "interstitialSettings", "rewardedSettings"}) {
      const std::string at = std::string("advertisers[].") + type + ".";
      r.limits.push_back({at + "adType", 0, 3, S::Error, "no such kind of ad"});
      // The names come from the field table, so a number added to AdTypeSettings gets its limit
      // too; one resulting path is advertisers[].bannerSettings.orderAndroid.
      for (const auto& field : AdTypeSettings::Fields().fields())
        if (field.name() != "adType")
          r.limits.push_back({at + field.name(), 0, kMaxOrder, S::Error, "orders and weights are 0 or more"});
    }
    return r;
  }();
  return rules;
}

std::optional<AdOrder> AdOrder::Parse(const std::string& text) {
  // Measured before parsing, so an oversized text costs no parse; 256u << 10 is 262144 bytes, and
  // exactly that many still pass.
  if (text.size() > kMaxBytes) return std::nullopt;
  // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested next.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  // A half-read order would send the videos to networks nobody chose: any wrong value refuses it all.
  for (const JsonLint::Finding& finding : JsonLint::Check(doc, JsonShape::Of<AdOrder>(), Rules()))
    if (finding.severity == JsonRules::Severity::Error) return std::nullopt;
  AdOrder order;
  JsonFill fill;
  fill.record(order, doc, std::string(), JsonFillMode::Overwrite);
  return order;
}

}  // namespace rp
