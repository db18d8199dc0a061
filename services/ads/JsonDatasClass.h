#pragma once

#include <string>

#include "engine/json/JsonFields.h"

namespace rp {

// The ad configuration: which networks start, their keys and ad units, and the cool-down rule. Filled
// from the remote configuration's "Json" entry, whose keys are the field names.
struct JsonDatasClass {
  bool is_Applovin = false, is_Admob = false, is_Unity = false, is_Ironsource = false, is_Adcolony = false,
       is_Vungle = false;
  std::string Applovin_SdkKey, Applovin_InterID, Applovin_RewardID, Admob_InterID, Admob_RewardID,
      Unity_GameID, Unity_InterID, Unity_RewardID, Ironsource_AppKey, Ironsource_InterID, Ironsource_RewardID,
      Vungle_AppID, Vungle_InterID, Vungle_RewardID;
  // Hours a network rests after `AdsOff_Count` completed videos.
  int AdsTimer = 0;
  int AdsOff_Count = 0;

  static const JsonFields<JsonDatasClass>& Fields();
};

}  // namespace rp
