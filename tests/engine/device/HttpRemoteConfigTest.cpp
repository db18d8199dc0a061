/*
 * Runs the remote config client against a loopback HTTP server that plays the sign-in and fetch
 * routes, and checks the values and the origin the client ends up with. The fixture's start()
 * drops engine and client and builds new ones on the same data folder, so what a test finds after
 * a second start() came from disk. The signIn() and fetch() helpers step engine frames until the
 * client's callback has run. A test scripts the next replies with setFetchReply() first and then
 * reads back what the server recorded. The server's handlers and the test share that state under
 * one mutex.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/device/HttpRemoteConfig.h"
#include "engine/http/HttpSystem.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

constexpr const char* kEnvironment = "3c1e2f7a-9b0d-4e6f-8a21-5d4c3b2a1f00";

// The service side of the protocol, as docs/remote-config.md describes it. The fetch reply can be
// replaced to play a broken or hostile server.
class ConfigServer {
 public:
  ConfigServer()
      : server_([this](httplib::Server& s) {
          s.Post("/v1/auth/anonymous",
                 [this](const httplib::Request& q, httplib::Response& r) { signIn(q, r); });
          s.Post("/v1/config/fetch",
                 [this](const httplib::Request& q, httplib::Response& r) { fetch(q, r); });
        }) {}

  std::string baseUrl() const { return server_.url(""); }
  // Takes effect for fetches that carry a token; one without is answered 401 before this reply is
  // looked at.
  void setFetchReply(int status, std::string body) {
    std::lock_guard lock(mutex_);
    fetchStatus_ = status;
    fetchBody_ = std::move(body);
  }
  std::vector<std::string> signInBodies() {
    std::lock_guard lock(mutex_);
    return signIns_;
  }
  // Null before the first fetch, and a discarded value if the request body was not JSON.
  nlohmann::json lastFetch() {
    std::lock_guard lock(mutex_);
    return lastFetch_;
  }

 private:
  // Echoes the player id the client sends, or else makes one from the number of sign-ins so far.
  // The body is recorded first, so the very first new player is "player-1", with the token
  // "token-player-1".
  void signIn(const httplib::Request& q, httplib::Response& r) {
    std::lock_guard lock(mutex_);
    signIns_.push_back(q.body);
    // With exceptions switched off, a body that does not parse gives a discarded value, which is
    // no object and so counts as a sign-in without an id.
    const auto body = nlohmann::json::parse(q.body, nullptr, false);
    const std::string player = body.is_object() && body.contains("playerId")
                                   ? body["playerId"].get<std::string>()
                                   : "player-" + std::to_string(signIns_.size());
    r.set_content(
        nlohmann::json{{"playerId", player}, {"idToken", "token-" + player}, {"expiresIn", 3600}}.dump(),
        "application/json");
  }
  void fetch(const httplib::Request& q, httplib::Response& r) {
    std::lock_guard lock(mutex_);
    // Recorded before the token check, so that a refused request can be inspected too.
    lastFetch_ = nlohmann::json::parse(q.body, nullptr, false);
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    if (q.get_header_value("Authorization").rfind("Bearer token-", 0) != 0) {
      r.status = 401;
      r.set_content(R"({"error": "unauthorized", "message": "sign in first"})", "application/json");
      return;
    }
    r.status = fetchStatus_;
    r.set_content(fetchBody_, "application/json");
  }

  std::mutex mutex_;
  int fetchStatus_ = 200;
  std::string fetchBody_ = nlohmann::json{{"environmentId", kEnvironment},
                                          {"configVersion", "7"},
                                          {"values", {{"Json", R"({"AdsTimer": 3})"}, {"Other", "x"}}}}
                               .dump();
  std::vector<std::string> signIns_;
  nlohmann::json lastFetch_;
  // Declared last, so the mutex and the reply exist before a handler can run, and the server is
  // gone before they are.
  test::LoopbackServer server_;
};

class HttpRemoteConfigTest : public ::testing::Test {
 protected:
  HttpRemoteConfigTest() { start(); }

  // A fresh run of the game on the same data folder.
  void start() {
    // The client was given the engine's store, so it goes first. The old engine is gone before the
    // new one opens the same folder.
    client_.reset();
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineOptions{.dataDir = dir_.path()});
    client_ = std::make_unique<HttpRemoteConfig>(engine_->store(),
                                                 HttpRemoteConfigOptions{.baseUrl = server_.baseUrl(),
                                                                         .cacheFile = cacheFile(),
                                                                         .defaults = {{"Json", "{}"}},
                                                                         .timeoutSeconds = 5.0});
    client_->initialize(nullptr);
    client_->setEnvironmentId(kEnvironment);
    client_->onFetchCompleted([this](RemoteConfigOrigin origin) { origins_.push_back(origin); });
  }
  std::filesystem::path cacheFile() const { return dir_.path() / "remote-config.json"; }
  // A refused sign-in does not fail the test here, it is the answer. The expectation is just that
  // the callback comes. The error text goes to `why` when the caller asks for it.
  bool signIn(std::string* why = nullptr) {
    bool ok = false, done = false;
    client_->signInAnonymously([&](bool success, const std::string& error) {
      ok = success;
      done = true;
      if (why != nullptr) *why = error;
    });
    EXPECT_TRUE(until([&] { return done; }));
    return ok;
  }
  // Fetches and answers the origin the completion reported.
  RemoteConfigOrigin fetch() {
    // Origins from earlier fetches are dropped, so that a size of one below means this fetch
    // completed exactly once.
    origins_.clear();
    client_->fetch();
    EXPECT_TRUE(until([&] { return !origins_.empty(); }));
    EXPECT_EQ(origins_.size(), 1u);
    // The expectations above do not stop the function, so an empty list still needs an answer.
    return origins_.empty() ? RemoteConfigOrigin::Default : origins_.back();
  }
  bool until(const std::function<bool()>& done) { return test::FramesUntil(*engine_, done); }

  // Members are destroyed from the bottom up: the client before the engine whose store it uses,
  // and both before the folder and the server.
  ConfigServer server_;
  test::TempDir dir_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<HttpRemoteConfig> client_;
  std::vector<RemoteConfigOrigin> origins_;
};

TEST_F(HttpRemoteConfigTest, SignedInFetchGivesTheFreshValuesAndCachesThem) {
  EXPECT_FALSE(client_->isSignedIn());
  ASSERT_TRUE(signIn());
  EXPECT_TRUE(client_->isSignedIn());
  EXPECT_EQ(fetch(), RemoteConfigOrigin::Remote);
  EXPECT_EQ(client_->getJson("Json", "{}"), R"({"AdsTimer": 3})");
  // A key found nowhere gives the caller's own fallback.
  EXPECT_EQ(client_->getJson("Missing", "{}"), "{}");
  // Both attribute groups have to be present even when they are empty. The comparison is between
  // JSON values, so key order and spacing do not matter.
  EXPECT_EQ(server_.lastFetch(),
            (nlohmann::json{
                {"environmentId", kEnvironment},
                {"attributes", {{"user", nlohmann::json::object()}, {"app", nlohmann::json::object()}}}}));
  EXPECT_TRUE(std::filesystem::exists(cacheFile()));
}

TEST_F(HttpRemoteConfigTest, TheThreeOriginsFollowWhatCouldBeRead) {
  // Nothing fetched ever and the service failing: the built-in defaults.
  server_.setFetchReply(503, R"({"error": "unavailable", "message": "try later"})");
  test::LogCapture log;
  ASSERT_TRUE(signIn());
  EXPECT_EQ(fetch(), RemoteConfigOrigin::Default);
  EXPECT_EQ(client_->values(), (std::map<std::string, std::string>{{"Json", "{}"}}));
  // The log line joins the HTTP status with the "message" field of the error body.
  EXPECT_TRUE(log.contains("remote config: fetch failed: HTTP status 503: try later"));

  // This reply has no configVersion, and is accepted without one.
  server_.setFetchReply(
      200, nlohmann::json{{"environmentId", kEnvironment}, {"values", {{"Json", "{\"a\":1}"}}}}.dump());
  EXPECT_EQ(fetch(), RemoteConfigOrigin::Remote);

  // The next run: the cache is in use from the start, and stands in for a failed fetch.
  server_.setFetchReply(500, "");
  start();
  // Read before any fetch of this run, so the origin can come from nothing but the cache file.
  EXPECT_EQ(client_->origin(), RemoteConfigOrigin::Cached);
  // The fallback is empty and the built-in default is "{}", so this text can be neither of them.
  EXPECT_EQ(client_->getJson("Json", ""), "{\"a\":1}");
  ASSERT_TRUE(signIn());
  EXPECT_EQ(fetch(), RemoteConfigOrigin::Cached);
  EXPECT_EQ(client_->getJson("Json", ""), "{\"a\":1}");
}

TEST_F(HttpRemoteConfigTest, AFetchWithoutSignInFallsBackLikeAnyFailure) {
  EXPECT_EQ(fetch(), RemoteConfigOrigin::Default);
  // The built-in default wins over the fallback of the call, or this would give "none".
  EXPECT_EQ(client_->getJson("Json", "none"), "{}");
}

TEST_F(HttpRemoteConfigTest, ThePlayerIdIsKeptButTheTokenIsNot) {
  ASSERT_TRUE(signIn());
  const std::string player = client_->playerId();
  EXPECT_EQ(player, "player-1");
  start();
  EXPECT_FALSE(client_->isSignedIn());
  ASSERT_TRUE(signIn());
  // The first run knows no player and sends an empty object; the second sends the id it was given
  // before the restart.
  EXPECT_EQ(server_.signInBodies(), (std::vector<std::string>{"{}", R"({"playerId":"player-1"})"}));
  // The server starts each token with "token-", so searching the stored strings for that prefix
  // finds a token under any key. Entries of other types give a null pointer and are skipped.
  for (const auto& [key, value] : engine_->store().entries()) {
    const auto* text = std::get_if<std::string>(&value);
    if (text != nullptr) {
      EXPECT_EQ(text->find("token-"), std::string::npos) << key;
    }
  }
}

TEST_F(HttpRemoteConfigTest, BadRepliesKeepTheLastGoodConfiguration) {
  ASSERT_TRUE(signIn());
  ASSERT_EQ(fetch(), RemoteConfigOrigin::Remote);
  const auto good = client_->values();
  // Each reply goes out with status 200, so the refusal has to come from the body itself. The last
  // one holds a single value of 2 << 20 = 2097152 characters.
  const std::pair<const char*, std::string> replies[] = {
      {"not JSON", "{\"values\": "},
      {"no values", nlohmann::json{{"environmentId", kEnvironment}}.dump()},
      {"values no object", nlohmann::json{{"environmentId", kEnvironment}, {"values", "Json"}}.dump()},
      {"another environment",
       nlohmann::json{{"environmentId", "other"}, {"values", {{"Json", "{}"}}}}.dump()},
      {"over the cap",
       nlohmann::json{{"environmentId", kEnvironment}, {"values", {{"Json", std::string(2 << 20, 'x')}}}}
           .dump()},
  };
  for (const auto& [name, body] : replies) {
    SCOPED_TRACE(name);
    server_.setFetchReply(200, body);
    // The first fetch left good values behind, so a refused reply reports Cached and not Default.
    EXPECT_EQ(fetch(), RemoteConfigOrigin::Cached);
    EXPECT_EQ(client_->values(), good);
  }
}

TEST_F(HttpRemoteConfigTest, ValuesThatAreNoStringsAreLeftOut) {
  ASSERT_TRUE(signIn());
  server_.setFetchReply(200, nlohmann::json{{"environmentId", kEnvironment},
                                            {"values", {{"Json", "{}"}, {"n", 3}, {"o", {{"a", 1}}}}}}
                                 .dump());
  test::LogCapture log;
  EXPECT_EQ(fetch(), RemoteConfigOrigin::Remote);
  EXPECT_EQ(client_->values(), (std::map<std::string, std::string>{{"Json", "{}"}}));
  // The number "n" and the object "o" are the two left out; they do not spoil the reply for
  // "Json".
  EXPECT_TRUE(log.contains("2 values are no strings"));
}

TEST_F(HttpRemoteConfigTest, ADamagedCacheCountsAsNone) {
  // In turn a cut-off object, an array, three zero bytes and an environment id of the wrong type.
  // The zero bytes need the explicit length, since a plain literal would end at the first of them.
  for (const std::string& cache : std::vector<std::string>{"{", "[]", std::string("\0\0\0", 3),
                                                           R"({"environmentId": 5, "values": {}})"}) {
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before start() reads it.
    std::ofstream(cacheFile(), std::ios::binary | std::ios::trunc) << cache;
    test::LogCapture log;
    start();
    EXPECT_EQ(client_->origin(), RemoteConfigOrigin::Default);
    EXPECT_EQ(client_->values(), (std::map<std::string, std::string>{{"Json", "{}"}}));
    EXPECT_EQ(log.count("remote config cache remote-config.json"), 1);
  }
}

TEST_F(HttpRemoteConfigTest, AFailedSignInSaysWhy) {
  HttpRemoteConfigOptions options;
  // The client's paths now fall under a prefix the server has no route for. That gives a 404 with
  // no message to add to the status.
  options.baseUrl = server_.baseUrl() + "/nowhere";
  client_ = std::make_unique<HttpRemoteConfig>(engine_->store(), options);
  test::LogCapture log;
  std::string why;
  EXPECT_FALSE(signIn(&why));
  EXPECT_FALSE(client_->isSignedIn());
  EXPECT_EQ(why, "HTTP status 404");
  EXPECT_TRUE(log.lines().empty()) << "the caller logs it, knowing what follows";
}

TEST_F(HttpRemoteConfigTest, AClientDroppedMidFetchIsNeverCalledBack) {
  ASSERT_TRUE(signIn());
  client_->fetch();
  client_.reset();
  // One frame is enough to show that the dropped client took its request along and left no
  // completion to deliver.
  engine_->step(1.0f / 60.0f);
  EXPECT_EQ(engine_->system<HttpSystem>().activeRequests(), 0u);
  EXPECT_TRUE(origins_.empty());
}

}  // namespace
}  // namespace rp
