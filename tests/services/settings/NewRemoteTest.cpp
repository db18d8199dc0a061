/*
 * Runs the start of the remote ad settings against a scripted service and checks what reaches the
 * record, the timers and the ads. The service calls back inside each request, so initialising,
 * signing in and fetching need no real waiting. The fixture installs an ad manager that counts its
 * initialisations and gives each record known starting values. The tests can thus tell an applied
 * setting from an untouched one, and see that the ads start once per record, whether or not the
 * fetch worked.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "services/ads/AdsAvailability.h"
#include "services/settings/NewRemote.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// A remote-configuration service that answers at once, as told.
class ScriptedService : public RemoteConfigService {
 public:
  bool initializeOk = true;
  bool signInOk = true;
  RemoteConfigOrigin origin = RemoteConfigOrigin::Remote;
  std::map<std::string, std::string> config;
  std::string environment;
  int fetches = 0;

  // The callback runs before this returns, so a caller must have its own state ready before it
  // calls.
  void initialize(Done done) override { done(initializeOk, initializeOk ? "" : "refused"); }
  bool isSignedIn() const override { return signedIn_; }
  void signInAnonymously(Done done) override {
    // Set before the callback, so that code asking isSignedIn() from inside it gets the new
    // answer.
    signedIn_ = signInOk;
    done(signInOk, signInOk ? "" : "no");
  }
  void setEnvironmentId(const std::string& id) override { environment = id; }
  // Listeners add up and are never removed; a fetch calls them in the order they were registered.
  void onFetchCompleted(FetchCompleted listener) override { listeners_.push_back(std::move(listener)); }
  void fetch() override {
    ++fetches;
    // Walks the list itself, so a listener must not register another one while it is being called.
    for (const auto& l : listeners_) l(origin);
  }
  std::string getJson(const std::string& key, const std::string& fallback) const override {
    const auto it = config.find(key);
    // A key that was not scripted yields the caller's fallback, so an empty config acts like a
    // service without settings.
    return it == config.end() ? fallback : it->second;
  }
  const std::map<std::string, std::string>& values() const override { return config; }

 private:
  bool signedIn_ = false;
  std::vector<FetchCompleted> listeners_;
};

class NewRemoteTest : public ::testing::Test {
 protected:
  NewRemoteTest() {
    auto manager = std::make_unique<NoAdNetworks>();
    // The plain pointer is taken before ownership moves to the Ads system; after the move it is
    // the fixture's only way to read the call count.
    ads = manager.get();
    world.engine().system<Ads>().setManager(std::move(manager));
    // Makes the tests independent of the machine's real connection; the offline test pins it the
    // other way.
    world.engine().system<Device>().pinNetwork(true);
  }
  NewRemote* start(std::shared_ptr<ScriptedService> service, bool development = true) {
    GameObject* object = GameObject::Create("NewRemote");
    // Kept inactive until the scripted service and the starting values are in place, because
    // activation begins the fetch.
    object->SetActive(false);
    auto* remote = object->AddComponent<NewRemote>();
    // Known starting values: a setting that keeps them was not touched by the fetched JSON.
    remote->jsnData.is_Vungle = true;
    remote->jsnData.AdsTimer = 5;
    remote->IsDevelopment = development;
    remote->service = std::move(service);
    object->SetActive(true);
    world.frames(2);
    return remote;
  }

  test::TestWorld world;
  NoAdNetworks* ads = nullptr;
};

TEST_F(NewRemoteTest, WithoutJsonTheRecordStaysAndEveryTimerTakesItsCoolDown) {
  auto service = std::make_shared<ScriptedService>();
  NewRemote* remote = start(service);
  EXPECT_TRUE(remote->jsnData.is_Vungle);
  // The fetch succeeded without a "Json" entry, so the timers take the 5 that start() put into the
  // record.
  for (const auto& timer : remote->dailyTimerData.allTimerButtons) EXPECT_EQ(timer.hours, 5);
  EXPECT_EQ(ads->initializeCalls(), 1);
  EXPECT_EQ(service->environment, NewRemote::Enviournment_Development);
}

TEST_F(NewRemoteTest, OnlyAdsTimerChangesOnlyTheCoolDown) {
  auto service = std::make_shared<ScriptedService>();
  service->config["Json"] = R"({"AdsTimer": 3})";
  NewRemote* remote = start(service, false);
  // Absent from the JSON and still true: here an absent key keeps its old value instead of turning
  // into a default.
  EXPECT_TRUE(remote->jsnData.is_Vungle);
  EXPECT_EQ(remote->jsnData.AdsTimer, 3);
  for (const auto& timer : remote->dailyTimerData.allTimerButtons) EXPECT_EQ(timer.hours, 3);
  EXPECT_EQ(service->environment, NewRemote::Enviournment_Production);
}

TEST_F(NewRemoteTest, EachOriginIsToldAndTheAdsStart) {
  struct Case {
    RemoteConfigOrigin origin;
    const char* line;
  };
  const Case cases[] = {
      {RemoteConfigOrigin::Default, "no local cache file exists; using default values."},
      {RemoteConfigOrigin::Cached, "using cached values from a previous session."},
      {RemoteConfigOrigin::Remote, "New settings loaded this session; update values accordingly."}};
  for (const Case& c : cases) {
    test::LogCapture log;
    auto service = std::make_shared<ScriptedService>();
    service->origin = c.origin;
    service->config["Json"] = R"({"is_Unity": true})";
    NewRemote* remote = start(service);
    EXPECT_TRUE(log.contains(c.line)) << c.line;
    EXPECT_TRUE(remote->jsnData.is_Unity);
  }
  // The three rounds share one manager, so its count adds up to one start for each record.
  EXPECT_EQ(ads->initializeCalls(), 3);
}

// A player whose start failed would never see a video in the run: the ads start all the same.
TEST_F(NewRemoteTest, AFailedStartOrBrokenJsonStillStartsTheAdsOnTheRecordAsItStands) {
  struct Case {
    const char* name;
    bool initializeOk, signInOk;
    std::string json;
  };
  // The last text has an unquoted key and no closing brace, so the parser must reject it although
  // the service itself worked.
  const Case cases[] = {{"initialisation fails", false, true, "{}"},
                        {"sign-in fails", true, false, "{}"},
                        {"Json is not JSON", true, true, "{AdsTimer: 3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew in each round because the manager is shared and its count keeps rising.
    const int before = ads->initializeCalls();
    auto service = std::make_shared<ScriptedService>();
    service->initializeOk = c.initializeOk;
    service->signInOk = c.signInOk;
    service->config["Json"] = c.json;
    NewRemote* remote = start(service);
    EXPECT_EQ(ads->initializeCalls(), before + 1);
    EXPECT_EQ(remote->jsnData.AdsTimer, 5);
    // After a failure the timers are left alone: the record still says 5, but that value is not
    // copied to them.
    EXPECT_EQ(remote->dailyTimerData.allTimerButtons[0].hours, 0);
  }
}

TEST_F(NewRemoteTest, OfflineTheFetchIsStillMadeWithoutSigningIn) {
  world.engine().system<Device>().pinNetwork(false);
  auto service = std::make_shared<ScriptedService>();
  service->origin = RemoteConfigOrigin::Cached;
  start(service);
  // The script would have allowed the sign-in, so false here means it was never asked for.
  EXPECT_FALSE(service->isSignedIn());
  EXPECT_EQ(service->fetches, 1);
  EXPECT_EQ(ads->initializeCalls(), 1);
}

}  // namespace
}  // namespace rp
