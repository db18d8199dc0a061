/*
 * Describes the remote ad configuration to the JSON code in two tables: Fields ties each key to
 * the member it fills, and Rules gives the limits for the ad gate's two numbers. Both tables are
 * function-local statics, built on the first call and kept until the program ends, so the returned
 * references stay valid. The limits find their field by key text, so a key renamed in one table
 * has to be renamed in the other.
 */
#include "services/ads/JsonDatasClass.h"

namespace rp {

const JsonFields<JsonDatasClass>& JsonDatasClass::Fields() {
  using J = JsonDatasClass;
  // Lists all 22 members of the struct; a new member needs an entry here as well, or the table
  // gives the JSON code no key for it.
  static const JsonFields<J> fields{{"is_Applovin", &J::is_Applovin},
                                    {"is_Admob", &J::is_Admob},
                                    {"is_Unity", &J::is_Unity},
                                    {"is_Ironsource", &J::is_Ironsource},
                                    {"is_Adcolony", &J::is_Adcolony},
                                    {"is_Vungle", &J::is_Vungle},
                                    {"Applovin_SdkKey", &J::Applovin_SdkKey},
                                    {"Applovin_InterID", &J::Applovin_InterID},
                                    {"Applovin_RewardID", &J::Applovin_RewardID},
                                    {"Admob_InterID", &J::Admob_InterID},
                                    {"Admob_RewardID", &J::Admob_RewardID},
                                    {"Unity_GameID", &J::Unity_GameID},
                                    {"Unity_InterID", &J::Unity_InterID},
                                    {"Unity_RewardID", &J::Unity_RewardID},
                                    {"Ironsource_AppKey", &J::Ironsource_AppKey},
                                    {"Ironsource_InterID", &J::Ironsource_InterID},
                                    {"Ironsource_RewardID", &J::Ironsource_RewardID},
                                    {"Vungle_AppID", &J::Vungle_AppID},
                                    {"Vungle_InterID", &J::Vungle_InterID},
                                    {"Vungle_RewardID", &J::Vungle_RewardID},
                                    {"AdsTimer", &J::AdsTimer},
                                    {"AdsOff_Count", &J::AdsOff_Count}};
  return fields;
}

const JsonRules& JsonDatasClass::Rules() {
  static const JsonRules rules = [] {
    using S = JsonRules::Severity;
    JsonRules r;
    r.missingReadsAsZero = false;
    // AdsTimer may run from 0 to 24 * 365 = 8760 hours and counts as an error outside that.
    // AdsOff_Count outside 1 to 1000000 is only a warning.
    r.limits = {{"AdsTimer", 0, 24 * 365, S::Error, "a cool-down of hours, at most a year"},
                {"AdsOff_Count", 1, 1000000, S::Warning, "at 0 a network goes off after every video"}};
    return r;
  }();
  return rules;
}

}  // namespace rp
