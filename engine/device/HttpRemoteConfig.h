#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/RemoteConfigService.h"
#include "engine/http/HttpRequest.h"

namespace rp {

class SettingsStore;

struct HttpRemoteConfigOptions {
  // The service's base address; the paths of docs/remote-config.md are appended.
  std::string baseUrl;
  // Where the last fetched configuration is kept; empty keeps none.
  std::filesystem::path cacheFile;
  // The configuration when nothing was ever fetched.
  std::map<std::string, std::string> defaults;
  double timeoutSeconds = 10.0;
  std::size_t maxReplyBytes = 1024 * 1024;
};

// The desktop remote-configuration client: anonymous sign-in and fetch by environment over HTTP, as
// docs/remote-config.md describes. The sign-in token lives in memory only; the player id it came with is
// kept in the settings store so that the next run signs in as the same player.
class HttpRemoteConfig : public RemoteConfigService {
 public:
  static constexpr const char* kPlayerIdKey = "RemoteConfig.playerId";

  HttpRemoteConfig(SettingsStore& store, HttpRemoteConfigOptions options);

  void initialize(Done done) override;
  bool isSignedIn() const override { return !token_.empty(); }
  void signInAnonymously(Done done) override;
  void setEnvironmentId(const std::string& environmentId) override;
  void onFetchCompleted(FetchCompleted listener) override { listeners_.push_back(std::move(listener)); }
  void fetch() override;
  std::string getJson(const std::string& key, const std::string& fallback) const override;
  const std::map<std::string, std::string>& values() const override { return values_; }

  RemoteConfigOrigin origin() const { return origin_; }
  const std::string& playerId() const { return playerId_; }

 private:
  using Values = std::map<std::string, std::string>;

  void useCache();
  void onSignInReply(const HttpResponse& reply, const Done& done);
  void onFetchReply(const HttpResponse& reply);
  void completeFetch(RemoteConfigOrigin origin);
  std::optional<Values> readValues(const std::string& body, const std::string& source) const;
  std::optional<Values> readCache() const;
  void writeCache(const Values& values) const;
  std::string url(const std::string& path) const;

  SettingsStore& store_;
  HttpRemoteConfigOptions options_;
  std::string environmentId_;
  std::string playerId_;
  std::string token_;
  Values values_;
  RemoteConfigOrigin origin_ = RemoteConfigOrigin::Default;
  std::vector<FetchCompleted> listeners_;
  // Dropped with the client: its replies never reach a client that is gone.
  HttpRequest signIn_;
  HttpRequest fetch_;
};

}  // namespace rp
