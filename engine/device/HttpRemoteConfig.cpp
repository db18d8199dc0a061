/*
 * Signs a player in and fetches string settings for one environment over HTTP, keeping a file copy
 * for later runs. Replies arrive in callbacks: a good fetch replaces the values and rewrites the
 * cache, a failed one falls back to the cache and then to the defaults, and the listeners hear
 * which of the three it was. Replies and the cache file pass through the same reader, which
 * refuses another environment's document, so the environment id must be set before a fetch or a
 * cache can be used.
 */
#include "engine/device/HttpRemoteConfig.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/http/Http.h"
#include "engine/json/JsonRecord.h"
#include "engine/log/Debug.h"
#include "engine/store/SettingsStore.h"

namespace rp {

namespace {

constexpr const char* kSignInPath = "/v1/auth/anonymous";
constexpr const char* kFetchPath = "/v1/config/fetch";

// The server's own words on a failed request, when it sent any.
std::string ErrorOf(const HttpResponse& reply) {
  // Results other than HttpError return the transport's own text alone. For HttpError the body is
  // parsed without exceptions: one that is no JSON gives a discarded value, which fails is_object,
  // and nothing is added.
  std::string why = reply.error;
  if (reply.result != HttpResult::HttpError) return why;
  const auto body = nlohmann::json::parse(reply.body, nullptr, false);
  if (body.is_object() && body.contains("message") && body["message"].is_string()) {
    why += ": " + body["message"].get<std::string>().substr(0, 200);
  }
  return why;
}

}  // namespace

// options_ is declared before values_, so the defaults are copied from the member already filled
// and not from the parameter that was moved away.
HttpRemoteConfig::HttpRemoteConfig(SettingsStore& store, HttpRemoteConfigOptions options)
    : store_(store), options_(std::move(options)), values_(options_.defaults) {}

std::string HttpRemoteConfig::url(const std::string& path) const {
  // The paths begin with a slash, so trailing ones are taken off the base: both "host" and
  // "host//" end up with a single slash before "v1".
  std::string base = options_.baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

// Sends nothing: done is called with success before this returns. A stored player id alone does
// not count as signed in, since the token is still empty.
void HttpRemoteConfig::initialize(Done done) {
  playerId_ = store_.getString(kPlayerIdKey);
  useCache();
  if (done) done(true, {});
}

// Values already fetched stay in place after a change of environment, until the next fetch
// completes.
void HttpRemoteConfig::setEnvironmentId(const std::string& environmentId) {
  environmentId_ = environmentId;
  useCache();
}

// The cache holds one environment's values; until a fetch succeeds they stand in for that environment.
void HttpRemoteConfig::useCache() {
  // Without an environment id there is nothing to match the cache against, and values fetched in
  // this run must not give way to the file.
  if (environmentId_.empty() || origin_ == RemoteConfigOrigin::Remote) return;
  if (auto cached = readCache()) {
    values_ = std::move(*cached);
    origin_ = RemoteConfigOrigin::Cached;
  }
}

void HttpRemoteConfig::signInAnonymously(Done done) {
  nlohmann::json body = nlohmann::json::object();
  // Sending the stored id asks for the same player again; a first run sends an empty object
  // instead.
  if (!playerId_.empty()) body["playerId"] = playerId_;
  HttpOptions options;
  options.timeoutSeconds = options_.timeoutSeconds;
  options.maxBytes = options_.maxReplyBytes;
  // The request is held in a member because its callback uses this: it has to go when the client
  // goes. The same holds for fetch_.
  signIn_ = Http::PostJson(url(kSignInPath), body.dump(), options);
  signIn_.onDone([this, done = std::move(done)](const HttpResponse& reply) { onSignInReply(reply, done); });
}

void HttpRemoteConfig::onSignInReply(const HttpResponse& reply, const Done& done) {
  std::string error;
  if (!reply.ok()) {
    error = ErrorOf(reply);
  } else if (const auto body = nlohmann::json::parse(reply.body, nullptr, false); body.is_object()) {
    const auto player = body.find("playerId");
    const auto token = body.find("idToken");
    // Both fields are checked before either member changes, so an unusable reply leaves an earlier
    // sign-in as it was. An empty token is refused because isSignedIn takes it to mean no sign-in.
    if (player != body.end() && player->is_string() && token != body.end() && token->is_string() &&
        !token->get<std::string>().empty()) {
      playerId_ = player->get<std::string>();
      token_ = token->get<std::string>();
      store_.setString(kPlayerIdKey, playerId_);
    } else {
      error = "the reply has no playerId and idToken strings";
    }
  } else {
    error = "the reply is no JSON object";
  }
  // The caller logs the reason: it knows what the game does without a sign-in.
  if (done) done(error.empty(), error);
}

// Works without a sign-in as well: the request then carries no Authorization header, and the
// server decides what to answer.
void HttpRemoteConfig::fetch() {
  const nlohmann::json body = {
      {"environmentId", environmentId_},
      {"attributes", {{"user", nlohmann::json::object()}, {"app", nlohmann::json::object()}}}};
  HttpOptions options;
  options.timeoutSeconds = options_.timeoutSeconds;
  options.maxBytes = options_.maxReplyBytes;
  // The token is a credential: it goes in the header and nowhere else (not in an address, not in a log).
  if (!token_.empty()) options.headers.push_back("Authorization: Bearer " + token_);
  fetch_ = Http::PostJson(url(kFetchPath), body.dump(), options);
  fetch_.onDone([this](const HttpResponse& reply) { onFetchReply(reply); });
}

// Each path through here ends in one completeFetch call, so listeners hear about failures too. A
// successful reply with an unusable body takes the same fallback as a failed request.
void HttpRemoteConfig::onFetchReply(const HttpResponse& reply) {
  if (reply.ok()) {
    if (auto fetched = readValues(reply.body, "remote config reply")) {
      values_ = std::move(*fetched);
      writeCache(values_);
      completeFetch(RemoteConfigOrigin::Remote);
      return;
    }
  } else {
    Debug::LogWarning("remote config: fetch failed: " + ErrorOf(reply));
  }
  // This also applies after an earlier fetch succeeded: the origin then goes from Remote to
  // Cached, or to Default if no cache can be read.
  if (auto cached = readCache()) {
    values_ = std::move(*cached);
    completeFetch(RemoteConfigOrigin::Cached);
  } else {
    values_ = options_.defaults;
    completeFetch(RemoteConfigOrigin::Default);
  }
}

// The origin is set before the calls, so a listener that asks origin() sees the value it was
// handed. One added during the calls first hears of the next fetch.
void HttpRemoteConfig::completeFetch(RemoteConfigOrigin origin) {
  origin_ = origin;
  // A copy: a listener may add another.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener(origin);
}

// Each source replaces the values as a whole, with no merging. A key found only in the defaults
// therefore gives the caller's fallback once fetched or cached values are in use.
std::string HttpRemoteConfig::getJson(const std::string& key, const std::string& fallback) const {
  const auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

// {"environmentId": "...", "values": {"key": "text", ...}}; values of another kind are left out.
std::optional<HttpRemoteConfig::Values> HttpRemoteConfig::readValues(const std::string& body,
                                                                     const std::string& source) const {
  const auto document = JsonRecord::ParseObject(body, {.source = source, .maxBytes = options_.maxReplyBytes});
  if (!document) return std::nullopt;
  const auto environment = document->find("environmentId");
  // Guards against a cache file left by another environment, and against a reply that arrives
  // after setEnvironmentId has moved on from the one it was asked for.
  if (environment == document->end() || !environment->is_string() || *environment != environmentId_) {
    Debug::LogWarning(source + ": not the configuration of environment " + environmentId_ + "; not used");
    return std::nullopt;
  }
  const auto values = document->find("values");
  if (values == document->end() || !values->is_object()) {
    Debug::LogWarning(source + ": \"values\" is missing or no object; not used");
    return std::nullopt;
  }
  Values read;
  std::size_t skipped = 0;
  // One bad value does not spoil the rest: {"a": "1", "b": 2} yields only "a", and a single
  // warning gives the count of 1.
  for (const auto& [key, value] : values->items()) {
    if (value.is_string()) {
      read[key] = value.get<std::string>();
    } else {
      ++skipped;
    }
  }
  if (skipped > 0)
    Debug::LogWarning(source + ": " + std::to_string(skipped) + " values are no strings; left out");
  return read;
}

std::optional<HttpRemoteConfig::Values> HttpRemoteConfig::readCache() const {
  if (options_.cacheFile.empty()) return std::nullopt;
  std::ifstream file(options_.cacheFile, std::ios::binary);
  if (!file) return std::nullopt;
  // One byte over the cap is enough for the reader to refuse it.
  std::string text(options_.maxReplyBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Cut to the bytes actually read, as the zero padding left in the buffer would otherwise reach
  // the JSON parser.
  text.resize(static_cast<std::size_t>(file.gcount()));
  return readValues(text, "remote config cache " + options_.cacheFile.filename().string());
}

void HttpRemoteConfig::writeCache(const Values& values) const {
  if (options_.cacheFile.empty()) return;
  // The same shape as a server reply, so that readValues can check and read it back.
  const nlohmann::json document = {{"environmentId", environmentId_}, {"values", values}};
  // Written aside and moved over the old copy, so that a crash mid-write leaves the old one whole.
  auto temporary = options_.cacheFile;
  // The suffix is added to the file name, so "config.json" becomes "config.json.new" in the same
  // folder, where the rename can replace the old copy in one step.
  temporary += ".new";
  std::error_code ec;
  // The error is not looked at here: if the folder is missing, opening the file fails and the
  // flush check below reports it.
  std::filesystem::create_directories(options_.cacheFile.parent_path(), ec);
  {
    // The inner block closes the file before it is renamed.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << document.dump(2);
    // The stream also tests false if the opening or the write failed. Returning here skips the
    // rename, so the previous cache stays in use.
    if (!file.flush()) {
      Debug::LogWarning("remote config: the cache " + temporary.string() + " cannot be written");
      return;
    }
  }
  std::filesystem::rename(temporary, options_.cacheFile, ec);
  if (ec) Debug::LogWarning("remote config: the cache cannot be replaced: " + ec.message());
}

}  // namespace rp
