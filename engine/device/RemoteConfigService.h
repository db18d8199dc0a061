#pragma once

#include <functional>
#include <map>
#include <string>

namespace rp {

// Where the configuration in use came from, as the fetch-completed event reports it.
enum class RemoteConfigOrigin {
  Default = 0,  // the built-in defaults: nothing fetched, no cache
  Cached = 1,   // the copy an earlier run fetched
  Remote = 2,   // fetched in this session
};

// A remote-configuration service with environments and anonymous sign-in. The desktop speaks our own
// small HTTP protocol (HttpRemoteConfig); a phone build installs the platform's service instead. Every
// callback runs on the main thread; none runs after the service is gone.
class RemoteConfigService {
 public:
  using Done = std::function<void(bool ok, const std::string& error)>;
  using FetchCompleted = std::function<void(RemoteConfigOrigin origin)>;

  virtual ~RemoteConfigService() = default;

  // Readies the service; the cached configuration of an earlier run is in use from then on.
  virtual void initialize(Done done) = 0;
  virtual bool isSignedIn() const = 0;
  virtual void signInAnonymously(Done done) = 0;
  virtual void setEnvironmentId(const std::string& environmentId) = 0;
  // Listeners hear every completed fetch, in the order they were added.
  virtual void onFetchCompleted(FetchCompleted listener) = 0;
  // Fetches the configuration of the selected environment with empty user and app attributes. Always
  // completes: with the fetched values, else the cached ones, else the defaults.
  virtual void fetch() = 0;
  // A configuration value (a JSON text for "Json"), or `fallback` when the configuration has none.
  virtual std::string getJson(const std::string& key, const std::string& fallback) const = 0;
  virtual const std::map<std::string, std::string>& values() const = 0;
};

}  // namespace rp
