/*
 * Checks the research items: the authored file must load without a log line, with six items that
 * differ in id and effect. Damaged texts go through Parse, which logs the reason and then leaves
 * out the item, mends it, or falls back to the built-in set. In each outcome an item's times,
 * prices and gem prices must stay equally long.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/Assets.h"
#include "app/scenes/content/ResearchContent.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(ResearchContentTest, TheAuthoredResearchLoadsCleanlyWithSixItemsAndAPricePerLevelAsCharged) {
  test::TestWorld world;
  test::LogCapture log;
  const ResearchContent c = ResearchContent::Load(AssetDir() / "upgrades" / "research.json");
  for (const auto& line : log.lines()) ADD_FAILURE() << line;
  ASSERT_EQ(c.items.size(), 6u);
  std::set<int> ids;
  std::set<std::string> effects;
  for (const ResearchContent::Item& item : c.items) {
    ids.insert(item.id);
    effects.insert(item.effect);
    ASSERT_FALSE(item.times.empty()) << item.name;
    // The three lists are indexed by the same level, so equal lengths mean that no level lacks its
    // time or either price.
    EXPECT_EQ(item.prices.size(), item.times.size()) << item.name;
    EXPECT_EQ(item.gemPrices.size(), item.times.size()) << item.name;
    EXPECT_EQ(item.prices[0], 250) << item.name;
  }
  EXPECT_EQ(ids.size(), 6u);
  EXPECT_EQ(effects.size(), 6u) << "one item per effect";
  EXPECT_FALSE(c.catapultAttack.empty());
}

TEST(ResearchContentTest, DamagedResearchIsLoggedAndLeftOutOrReplacedByTheBuiltInOne) {
  test::TestWorld world;
  // The sound part of a two-level item, spliced into the cases whose damage lies elsewhere.
  const std::string good = R"("times": [60, 120], "prices": [250, 500], "gemPrices": [1, 2])";
  struct Case {
    std::string text;
    const char* logged;
    std::size_t items;  // what is left
  };
  // Where no usable item is left, the six built-in ones take over; where one is left, it stands
  // alone. A wrong price is put right and the item kept, so 400 for level 1 becomes 500. Three
  // times with only two prices leave an item of two levels.
  const Case cases[] = {
      {"", "missing or unreadable", 6},
      {"[1]", "not a JSON object", 6},
      {R"({"items": 5})", "items should be a list", 6},
      {R"({"items": [7, {"id": 1, "effect": "TapDamage", )" + good + "}]}", "item 0: should be an object", 1},
      {R"({"items": [{"effect": "TapDamage", )" + good + "}]}", "needs an id", 6},
      {R"({"items": [{"id": 1, )" + good + R"(}, {"id": 1, )" + good + "}]}", "repeats id 1", 1},
      {R"({"items": [{"id": 1, "effect": "Confetti", )" + good + "}]}", "unknown effect 'Confetti'", 1},
      {R"({"items": [{"id": 1, "times": [60, -5], "prices": [250, 500], "gemPrices": [1, 2]}]})",
       "times holds -5, not a number from 1 to 2.592e+06", 6},
      {R"({"items": [{"id": 1, "times": [60, 120], "prices": [250, 400], "gemPrices": [1, 2]}]})",
       "price of level 1 should be 500", 1},
      {R"({"items": [{"id": 1, "times": [60, 120, 180], "prices": [250, 500], "gemPrices": [1, 2]}]})",
       "the item stops after level 2", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    test::LogCapture log;
    const ResearchContent c = ResearchContent::Parse(k.text, "research.json");
    EXPECT_TRUE(log.contains(k.logged));
    EXPECT_EQ(c.items.size(), k.items);
    for (const ResearchContent::Item& item : c.items) {
      EXPECT_EQ(item.prices.size(), item.times.size());
      EXPECT_EQ(item.gemPrices.size(), item.times.size());
      // Levels count from 0 here and each adds 250: level 0 costs 250 and level 1 costs 500.
      for (std::size_t level = 0; level < item.prices.size(); ++level)
        EXPECT_EQ(item.prices[level], 250 * static_cast<int>(level + 1));
    }
  }
}

}  // namespace
}  // namespace rp
