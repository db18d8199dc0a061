/*
 * Holds the tower settings to two promises: the shipped asset directory loads without a log line
 * and gives usable values, and damaged JSON text leaves the defaults in place and logs what was
 * wrong. The first goes through Load and the second through Parse, with a LogCapture opened before
 * the call so that it sees the messages.
 */
#include <gtest/gtest.h>

#include "app/Assets.h"
#include "app/scenes/content/TowerContent.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(TowerContentTest, TheAuthoredTowersLoadCleanly) {
  test::LogCapture log;
  const TowerContent c = TowerContent::Load(AssetDir() / "defenders");
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  for (const Vector3& site : c.sites) {
    // Beside the castle wall, off the road the attackers march along.
    EXPECT_GT(site.x, -15.0f);
    EXPECT_LT(site.x, 5.0f);
    // The band from z 12 to z 30 is the road, and a site must lie outside it.
    EXPECT_TRUE(site.z < 12.0f || site.z > 30.0f) << site.z;
  }
  for (const TowerContent::Kind* kind : {&c.healing, &c.arrows, &c.gold}) {
    EXPECT_FALSE(kind->name.empty());
    EXPECT_GT(kind->price, 0) << kind->name;
  }
  EXPECT_EQ(c.healing.interval, 6.0f);
  EXPECT_EQ(c.gold.interval, 5.0f);
  EXPECT_EQ(c.goldAmount, 20);
  EXPECT_GT(c.arrowDamage, 0);
}

TEST(TowerContentTest, DamagedDocumentsKeepTheDefaultsWithALogLine) {
  struct Case {
    std::string json;
    std::string logged;
  };
  const Case cases[] = {
      {"", "missing"},
      {"[1]", "not a JSON object"},
      {R"({"sites": 4})", "sites should be a list"},
      {R"({"sites": [[0, 0, 0]]})", "should list 4 sites"},
      {R"({"sites": [[0, 0, 0], [1, 0], [0, 0, 0], [0, 0, 0]]})",
       "towers.json site 2: position should be [x, y, z]"},
      {R"({"gold": 20})", "towers.json gold: gold should be an object"},
      {R"({"healing": {"price": -1}})", "price should be between 0 and"},
      {R"({"arrows": {"interval": 0}})", "interval should be between"},
      {R"({"gold": {"amount": "lots"}})", "amount should be a number"},
  };
  const TowerContent defaults;
  for (const Case& c : cases) {
    test::LogCapture log;
    const TowerContent content = TowerContent::Parse(c.json);
    EXPECT_TRUE(log.contains(c.logged)) << c.json;
    EXPECT_EQ(content.healing.price, defaults.healing.price) << c.json;
    EXPECT_EQ(content.arrows.interval, defaults.arrows.interval) << c.json;
    EXPECT_EQ(content.goldAmount, defaults.goldAmount) << c.json;
    // The message counts sites from one, so "site 2" is index 1 here, the entry with only two
    // numbers.
    EXPECT_EQ(content.sites[1], defaults.sites[1]) << c.json;
  }
}

}  // namespace
}  // namespace rp
