#pragma once

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/json/JsonFields.h"

namespace rp {

// The IP-to-country service's reply; every value arrives as a string.
struct Country {
  std::string businessName, businessWebsite, city, continent, country, countryCode, ipName, ipType, isp, lat,
      lon, org, query, region, status;
  static const JsonFields<Country>& Fields();
};

// Asks the country lookup once at start for the device's country and logs it.
class Locating : public Behaviour {
 public:
  Country res;

  void Start() override;

  // The lookup's address with the access key in its query (the key escaped).
  static std::string LookupUrl(const std::string& base, const std::string& key);
  // The lookup's reply; nothing (with a log line) when it is not a JSON object.
  static std::optional<Country> ReadReply(const std::string& body);

 private:
  Routine lookup(std::string url);
};

}  // namespace rp
