/*
 * Checks the country lookup: how its address is built, what good and bad replies leave in the
 * record and the log, and what happens when nothing answers. Address and key are set in
 * LiveAddresses before the component is created, because it looks them up as it starts; the tests
 * then run frames until the expected log line appears.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "services/settings/LiveAddresses.h"
#include "services/settings/Locating.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(LocatingTest, TheKeyTravelsEscapedInTheQuery) {
  // A raw "&" would end the key parameter early, so it has to become %26. The slash that ends the
  // base address is not doubled.
  EXPECT_EQ(Locating::LookupUrl("http://127.0.0.1:9/", "ab&c "), "http://127.0.0.1:9/json/?key=ab%26c%20");
}

TEST(LocatingTest, TheCountryIsLoggedAndABadReplyOnlyLogged) {
  // Both texts are captured by reference in the handler, so they are declared before the server
  // and outlive it.
  std::string reply;
  std::string askedKey;
  test::LoopbackServer server([&](httplib::Server& s) {
    s.Get("/json/", [&](const httplib::Request& q, httplib::Response& r) {
      askedKey = q.get_param_value("key");
      r.set_content(reply, "application/json");
    });
  });
  struct Case {
    std::string body, country, logged;
  };
  const Case cases[] = {{R"({"country": "Norway", "lat": "59.9", "status": "success"})", "Norway", "Norway"},
                        {R"({"country": 47, "lat": 59.9})", "", "country lookup"},
                        {"<html>", "", "country lookup"}};
  for (const Case& c : cases) {
    test::TestWorld world;
    LiveAddresses& addresses = world.engine().system<LiveAddresses>();
    addresses.countryUrl = server.url("");
    addresses.countryKey = "k3y42";
    reply = c.body;
    test::LogCapture log;
    auto* locating = GameObject::Create("Locating")->AddComponent<Locating>();
    ASSERT_TRUE(world.framesUntil([&] { return log.contains(c.logged); }));
    EXPECT_EQ(locating->res.country, c.country);
    EXPECT_EQ(askedKey, "k3y42");
    EXPECT_FALSE(log.contains("k3y42"));
  }
}

TEST(LocatingTest, NoReplyIsAnErrorLine) {
  test::TestWorld world;
  LiveAddresses& addresses = world.engine().system<LiveAddresses>();
  // No server is expected on this port, so the connection itself fails.
  addresses.countryUrl = "http://127.0.0.1:1";
  addresses.countryKey = "k3y42";
  test::LogCapture log;
  GameObject::Create("Locating")->AddComponent<Locating>();
  EXPECT_TRUE(world.framesUntil([&] { return log.contains("Error in fetch data"); }));
}

}  // namespace
}  // namespace rp
