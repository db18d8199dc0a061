/*
 * Asks a web service which country the device is in and keeps the reply in res. Start needs both
 * an address and a key in LiveAddresses, and skips the lookup without them. LookupUrl builds the
 * request, lookup awaits it, and ReadReply turns the body into a Country or nothing.
 */
#include "services/settings/Locating.h"

#include <cctype>
#include <cstdio>

#include "engine/http/Http.h"
#include "engine/json/JsonRecord.h"
#include "services/settings/LiveAddresses.h"

namespace rp {

const JsonFields<Country>& Country::Fields() {
  using C = Country;
  // Ties each JSON key to the member that receives it; the table is built on the first call and
  // shared afterwards.
  static const JsonFields<C> fields{{"businessName", &C::businessName},
                                    {"businessWebsite", &C::businessWebsite},
                                    {"city", &C::city},
                                    {"continent", &C::continent},
                                    {"country", &C::country},
                                    {"countryCode", &C::countryCode},
                                    {"ipName", &C::ipName},
                                    {"ipType", &C::ipType},
                                    {"isp", &C::isp},
                                    {"lat", &C::lat},
                                    {"lon", &C::lon},
                                    {"org", &C::org},
                                    {"query", &C::query},
                                    {"region", &C::region},
                                    {"status", &C::status}};
  return fields;
}

std::string Locating::LookupUrl(const std::string& base, const std::string& key) {
  std::string escaped;
  // The unsigned type matters: isalnum is undefined for the negative values a plain char can hold.
  // Letters, digits and - _ . ~ pass unchanged, and any other byte becomes a percent sign and two
  // hex digits, so "a b&" becomes "a%20b%26".
  for (unsigned char c : key) {
    const bool plain = std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      escaped += static_cast<char>(c);
      continue;
    }
    // Room for the percent sign, two digits and the terminating zero.
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    escaped += hex;
  }
  // Trailing slashes are dropped so that the path below does not start with a double one.
  std::string url = base;
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + "/json/?key=" + escaped;
}

void Locating::Start() {
  const LiveAddresses& addresses = Engine::Current().system<LiveAddresses>();
  if (addresses.countryUrl.empty() || addresses.countryKey.empty()) {
    Debug::Log("country lookup: no address or access key given; skipped");
    return;
  }
  StartCoroutine(lookup(LookupUrl(addresses.countryUrl, addresses.countryKey)));
}

Routine Locating::lookup(std::string url) {
  HttpOptions options;
  options.timeoutSeconds = 10.0;
  options.maxBytes = 64 * 1024;
  const HttpResponse reply = co_await Http::Get(url, options);
  // An HTTP error status still goes on to ReadReply, since such a reply can carry a body; other
  // failures end here.
  if (reply.result != HttpResult::Success && reply.result != HttpResult::HttpError) {
    Debug::LogError("Error in fetch data");
    co_return;
  }
  const std::optional<Country> country = ReadReply(reply.body);
  // res keeps its earlier content when the body cannot be read.
  if (!country) co_return;
  res = *country;
  Debug::LogError(res.country);
}

std::optional<Country> Locating::ReadReply(const std::string& body) {
  Country country;
  JsonReadOptions reading;
  reading.source = "country lookup";
  if (!JsonRecord::Fill(body, country, reading)) return std::nullopt;
  return country;
}

}  // namespace rp
