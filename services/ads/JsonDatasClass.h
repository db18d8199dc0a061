#pragma once

#include <string>

#include "engine/json/JsonFields.h"
#include "engine/json/JsonRules.h"

namespace rp {

// The ad configuration of the remote-configuration service: the network switches the ads manager
// starts with, the networks' application keys and ad-unit ids, and the ad gate's numbers.
struct JsonDatasClass {
  bool is_Applovin = false;
  bool is_Admob = false;
  bool is_Unity = false;
  bool is_Ironsource = false;
  bool is_Adcolony = false;
  bool is_Vungle = false;
  std::string Applovin_SdkKey;
  std::string Applovin_InterID;
  std::string Applovin_RewardID;
  std::string Admob_InterID;
  std::string Admob_RewardID;
  std::string Unity_GameID;
  std::string Unity_InterID;
  std::string Unity_RewardID;
  std::string Ironsource_AppKey;
  std::string Ironsource_InterID;
  std::string Ironsource_RewardID;
  std::string Vungle_AppID;
  std::string Vungle_InterID;
  std::string Vungle_RewardID;
  // Hours a network stays off after its limit of videos.
  int AdsTimer = 0;
  // Completed videos of one network that switch it off.
  int AdsOff_Count = 0;

  // Keys equal the field names.
  static const JsonFields<JsonDatasClass>& Fields();
  // What keeps the ad gate sane, for the settings linter. The record is overwritten: missing keys keep
  // their values.
  static const JsonRules& Rules();
};

}  // namespace rp
