/*
 * Checks the battle documents from both ends: the authored ones must load without a log line, and
 * damaged ones must still give a battle that can be played. Load reads the battle folder, while
 * Parse takes the field, units and levels texts directly, so that a case can break one document
 * and leave the others sound. Where the log is checked, its capture starts before the content is
 * read, since a refused value shows as a log line. The last test loads the game scene and compares
 * the quests held by its QuestManager with the same content, level by level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "app/scenes/assembly/Scenes.h"
#include "app/scenes/content/BattleContent.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/battle/QuestManager.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(BattleContentTest, TheAuthoredBattleLoadsCleanly) {
  test::TestWorld world;
  test::LogCapture log;
  const BattleContent c = BattleContent::Load(AssetDir() / "battle");
  // Each captured line fails the test and is printed, so a single warning about the authored
  // battle is enough to fail it.
  for (const auto& line : log.lines()) ADD_FAILURE() << line;
  EXPECT_GE(c.levels.size(), 30u);
  EXPECT_GE(c.enemies.size(), 4u);
  EXPECT_GE(c.field.spawnPoints.size(), 1u);
  bool bomber = false;
  std::set<std::string> looks;
  for (const auto& [id, kind] : c.enemies) {
    bomber = bomber || kind.bomber;
    // The look is one string made of the model, the hat and a weighted sum of the body colour. The
    // weights 1, 7 and 49 keep swapped channels apart: a body of (1, 0, 0) gives 1, (0, 1, 0)
    // gives 7 and (0, 0, 1) gives 49, where a plain sum would give 1 for all three.
    looks.insert(kind.model + kind.hat + std::to_string(kind.body.r + kind.body.g * 7 + kind.body.b * 49));
  }
  EXPECT_TRUE(bomber);
  EXPECT_EQ(looks.size(), c.enemies.size()) << "two kinds look the same";
  // Every boss a level promises comes, and no level can stall on one or two enemies.
  for (std::size_t i = 0; i < c.levels.size(); ++i) {
    const auto& level = c.levels[i];
    // BossWaves gives fewer waves than asked for when the level is too short: 6 waves and 3 bosses
    // give just one. Equal sizes therefore mean that each promised boss has a wave to come in.
    EXPECT_EQ(BattleContent::BossWaves(static_cast<int>(level.waves.size()), level.bosses).size(),
              static_cast<std::size_t>(level.bosses))
        << "level " << i + 1;
    std::size_t units = 0;
    // A group counts once for each wave that names it, so three waves of a one-unit group make 3.
    // A group that does not exist makes at() throw, which fails the test too.
    for (const auto& g : level.waves) units += c.groups.at(g).units.size();
    EXPECT_GE(units, 3u) << "level " << i + 1;
  }
  EXPECT_EQ(c.levels.front().bosses, 0);
  EXPECT_GE(c.levels.back().bosses, 3);
}

TEST(BattleContentTest, BossWavesFollowTheDirectorsSchedule) {
  EXPECT_EQ(BattleContent::BossWaves(10, 1), (std::vector<int>{3}));
  // The parentheses around the vector are needed: braces do not group for the preprocessor, which
  // would split the macro's arguments at the comma in {5, 8}.
  EXPECT_EQ(BattleContent::BossWaves(10, 2), (std::vector<int>{5, 8}));
  EXPECT_EQ(BattleContent::BossWaves(12, 3), (std::vector<int>{4, 6, 10}));
  EXPECT_EQ(BattleContent::BossWaves(6, 3), (std::vector<int>{2}));
  EXPECT_TRUE(BattleContent::BossWaves(6, 0).empty());
}

TEST(BattleContentTest, DamagedDocumentsFallBackWithALogLine) {
  struct Case {
    const char* what;
    std::string field, units, levels;
    const char* logged;
  };
  const std::string units = R"({"enemies": {"a": {"health": 50}}, "bosses": {"b": {}}})";
  const std::string levels = R"({"groups": {"g": {"units": [{"kind": "a", "at": [0, 0]}]}},
                                 "levels": [{"waves": ["g", "g", "g"]}]})";
  // The first two cases break all three documents. The others keep the field and the units sound
  // and let the levels name a group, a boss or an enemy kind that is not defined.
  const Case cases[] = {
      {"nothing at all", "", "", "", "no playable level"},
      {"not JSON", "{", "[1,", "x", "is not a JSON object"},
      {"a level of unknown groups", "{}", units, R"({"groups": {}, "levels": [{"waves": ["nope"]}]})",
       "unknown group"},
      {"an unknown boss", "{}", units,
       R"({"groups": {"g": {"units": [{"kind": "a"}]}}, "levels": [{"waves": ["g"], "bosses": 2, "boss": "zz"}]})",
       "unknown boss"},
      {"a unit of an unknown kind", "{}", units,
       R"({"groups": {"g": {"units": [{"kind": "zz"}]}}, "levels": [{"waves": ["g"]}]})",
       "unknown enemy kind"},
  };
  for (const Case& c : cases) {
    test::TestWorld world;
    // A new capture for each case, so that a line logged by an earlier case cannot satisfy the
    // check below.
    test::LogCapture log;
    const BattleContent content = BattleContent::Parse(c.field, c.units, c.levels);
    EXPECT_TRUE(log.contains(c.logged)) << c.what;
    EXPECT_FALSE(content.levels.empty()) << c.what;
    EXPECT_FALSE(content.field.spawnPoints.empty()) << c.what;
    for (const auto& level : content.levels) {
      // Whatever was replaced, the result must hold together: a wave may name only a group that is
      // there, and a level with bosses only a boss that is there. The boss name of a level without
      // bosses is not looked up.
      for (const auto& g : level.waves) ASSERT_TRUE(content.groups.count(g)) << c.what;
      if (level.bosses > 0) {
        ASSERT_TRUE(content.bosses.count(level.boss)) << c.what;
      }
    }
  }
  // The smallest sound document is read as written.
  test::TestWorld world;
  // Three waves of one unit each make three enemies, which is enough for a level to be kept; a
  // level of two is refused in a later test.
  const BattleContent ok = BattleContent::Parse("{}", units, levels);
  ASSERT_EQ(ok.levels.size(), 1u);
  EXPECT_EQ(ok.levels[0].waves.size(), 3u);
  EXPECT_EQ(ok.enemies.at("a").health, 50);
}

TEST(BattleContentTest, ValuesOfTheWrongKindOrRangeKeepTheirDefaults) {
  test::TestWorld world;
  test::LogCapture log;
  // Values are refused one at a time: enemy a stays, with the default in place of each bad field,
  // and the level stays with no bosses. The inputs cover a reversed range, a list that is too
  // short, numbers out of range, and text where a number or a colour belongs.
  const BattleContent c = BattleContent::Parse(
      R"({"field": {"xMin": 5, "xMax": 1}, "target": [1, 2], "spawnPoints": [[1e30, 0, 0]]})",
      R"({"enemies": {"a": {"health": -5, "attack": "lots", "attackTimer": 1e9, "body": "red", "hat": "none"}}})",
      R"({"groups": {"g": {"units": [{"kind": "a"}]}}, "levels": [{"waves": ["g", "g", "g"], "bosses": -1}]})");
  // The expected values come from a default-constructed kind, so a change to the defaults needs no
  // change here.
  const BattleContent::EnemyKind defaults;
  const BattleContent::EnemyKind& a = c.enemies.at("a");
  EXPECT_EQ(a.health, defaults.health);
  EXPECT_EQ(a.attack, defaults.attack);
  EXPECT_EQ(a.attackTimer, defaults.attackTimer);
  EXPECT_EQ(a.body, defaults.body);
  // The text "none" gives an empty hat name, not a hat called none.
  EXPECT_TRUE(a.hat.empty());
  EXPECT_EQ(c.field.xMin, BattleContent::Field{}.xMin);
  EXPECT_EQ(c.field.spawnPoints.size(), 1u);
  // The point that is left is not the 1e30 of the document but one less than 100 from the origin.
  EXPECT_LT(glm::length(c.field.spawnPoints[0]), 100.0f);
  EXPECT_EQ(c.levels.at(0).bosses, 0);
  // Three bad values in the field document, four in enemy a besides the hat, and the boss count
  // make eight.
  EXPECT_GE(log.lines().size(), 8u);
}

// Content that the game could not play to a win, or that names an object with a value of another kind,
// is refused with an error line naming the file and the entry; the rest of the battle plays on.
TEST(BattleContentTest, ContentThatCannotBeWonOrIsOfTheWrongKindIsRefusedByName) {
  struct Case {
    const char* what;
    std::string field, units, levels;
    std::vector<std::string> logged;  // all in one error line
    // Runs on the parsed content after the log check, and tests what the case expects to be left.
    std::function<void(const BattleContent&)> check;
  };
  const std::string units = R"({"enemies": {"a": {"health": 50}}})";
  // One unit in three waves gives three enemies, just enough for the level to be kept, so a case
  // that damages only the field still has this level.
  const std::string levels =
      R"({"groups": {"g": {"units": [{"kind": "a"}]}}, "levels": [{"waves": ["g", "g", "g"]}]})";
  // For cases that must end with one level: either the damage lies elsewhere, or a second level
  // was the one refused.
  const auto oneLevel = [](const BattleContent& c) { EXPECT_EQ(c.levels.size(), 1u); };
  // The cases that drop a unit are sized so that their level still stands: three units less one,
  // over two waves, leave four enemies. A unit's place is judged at each spawn point, and failing
  // at one is enough to drop it from the group, as [0, -3] does at the second point. Levels, units
  // and spawn points are numbered from 1 in the log.
  const Case cases[] = {
      {"a level of two enemies, even with a boss",
       "{}",
       R"({"enemies": {"a": {}}, "bosses": {"b": {}}})",
       R"({"groups": {"g": {"units": [{"kind": "a"}]}},
           "levels": [{"waves": ["g", "g", "g"]}, {"waves": ["g", "g"], "bosses": 1, "boss": "b"}]})",
       {"levels.json level 2", "2 enemies"},
       oneLevel},
      {"a unit that would stand off the field",
       "{}",
       units,
       R"({"groups": {"g": {"units": [{"kind": "a"}, {"kind": "a", "at": [30, 0]}, {"kind": "a"}]}},
           "levels": [{"waves": ["g", "g"]}]})",
       {"levels.json group g", "unit 2", "off the field"},
       [](const BattleContent& c) { EXPECT_EQ(c.groups.at("g").units.size(), 2u); }},
      {"a unit off the field at one spawn point only",
       R"({"spawnPoints": [[31, -0.8, 21], [31, -0.8, 8]]})",
       units,
       R"({"groups": {"g": {"units": [{"kind": "a"}, {"kind": "a", "at": [0, -3]}, {"kind": "a"}]}},
           "levels": [{"waves": ["g", "g"]}]})",
       {"levels.json group g", "unit 2", "spawn point 2"},
       [](const BattleContent& c) { EXPECT_EQ(c.groups.at("g").units.size(), 2u); }},
      {"a spawn point off the field",
       R"({"spawnPoints": [[31, -0.8, 21], [80, -0.8, 21]]})",
       units,
       levels,
       {"field.json", "spawn point 2", "off the field"},
       [](const BattleContent& c) { EXPECT_EQ(c.field.spawnPoints.size(), 1u); }},
      {"a castle that is a number",
       R"({"castle": 9223372036854775807})",
       units,
       levels,
       {"field.json", "castle should be an object"},
       [](const BattleContent& c) {
         EXPECT_EQ(c.field.castlePosition, BattleContent::Field{}.castlePosition);
       }},
      {"a field that is a list",
       R"({"field": [1, 2]})",
       units,
       levels,
       {"field.json", "field should be an object"},
       oneLevel},
      {"a castle trigger that is a text",
       R"({"castle": {"trigger": "wide"}})",
       units,
       levels,
       {"field.json", "trigger should be an object"},
       oneLevel},
      {"spawn points that are an object",
       R"({"spawnPoints": {"a": [31, -0.8, 21]}})",
       units,
       levels,
       {"field.json", "spawnPoints should be a list"},
       oneLevel},
      {"enemies that are a number",
       "{}",
       R"({"enemies": 7})",
       levels,
       {"units.json", "enemies should be an object"},
       [](const BattleContent& c) { EXPECT_TRUE(c.enemies.count("footman")) << "the built-in battle"; }},
      {"a hat that is a number",
       "{}",
       R"({"enemies": {"a": {}}, "hats": {"h": 5}})",
       levels,
       {"units.json hat h", "should be an object"},
       oneLevel},
      {"groups that are a list",
       "{}",
       units,
       R"({"groups": [], "levels": []})",
       {"levels.json", "groups should be an object"},
       [](const BattleContent& c) { EXPECT_TRUE(c.groups.count("trio")) << "the built-in battle"; }},
      {"a group unit that is a number",
       "{}",
       units,
       R"({"groups": {"g": {"units": [5, {"kind": "a"}]}}, "levels": [{"waves": ["g", "g", "g"]}]})",
       {"levels.json group g", "unit 1 should be an object"},
       oneLevel},
      {"a unit's place that is a text",
       "{}",
       units,
       R"({"groups": {"g": {"units": [{"kind": "a", "at": "front"}]}}, "levels": [{"waves": ["g", "g", "g"]}]})",
       {"levels.json group g", "unit 1", "at should be [x, z]"},
       oneLevel},
  };
  for (const Case& c : cases) {
    // Adds the case's name to each failure, also to those raised inside check, which does not know
    // the case it runs for.
    SCOPED_TRACE(c.what);
    test::TestWorld world;
    test::LogCapture log;
    const BattleContent content = BattleContent::Parse(c.field, c.units, c.levels);
    // All the parts must stand in the same line. Two lines holding one part each would not show
    // that the message names both the file and the entry.
    const auto line = std::find_if(log.lines().begin(), log.lines().end(), [&](const std::string& l) {
      return std::all_of(c.logged.begin(), c.logged.end(),
                         [&](const std::string& part) { return l.find(part) != std::string::npos; });
    });
    // Calling front() on an empty log is undefined, hence the test for empty() first.
    EXPECT_NE(line, log.lines().end()) << (log.lines().empty() ? "no log line" : log.lines().front());
    EXPECT_FALSE(content.levels.empty());
    c.check(content);
  }
}

TEST(BattleContentTest, TheGameSceneCarriesEveryLevelAsADefinition) {
  test::TestWorld world;
  // loadNow is given only the scene's key, so the scenes have to be registered before it.
  RegisterScenes(world.engine().scenes());
  world.engine().scenes().loadNow(kGameScene);
  const BattleContent c = BattleContent::Load(AssetDir() / "battle");
  QuestManager* director = QuestManager::Instance;
  ASSERT_NE(director, nullptr);
  // Stops the test on a mismatch, since the loop below indexes _quest by the levels of c.
  ASSERT_EQ(director->_quest.size(), c.levels.size());
  EXPECT_EQ(director->_points.size(), c.field.spawnPoints.size());
  for (std::size_t i = 0; i < c.levels.size(); ++i) {
    const Quest& q = director->_quest[i];
    EXPECT_EQ(q.Wave, static_cast<int>(c.levels[i].waves.size()));
    EXPECT_EQ(q.Boss, c.levels[i].bosses);
    // The boss prefab must be set exactly when the level has bosses; one too few and one too many
    // both fail.
    EXPECT_EQ(q.Boss > 0, static_cast<bool>(q.BossPrefab));
    for (const auto& g : q.WavePrefabs) {
      ASSERT_TRUE(g);
      for (Enemy* e : g->GetComponentsInChildren<Enemy>(true)) {
        EXPECT_TRUE(e->_enemyWarrior);
        EXPECT_TRUE(e->CompareTag("Enemy"));
      }
    }
  }
  world.frames(1);
  // A fresh install shows the menu: nothing spawns before play starts.
  EXPECT_FALSE(director->spawning());
  EXPECT_EQ(director->_waveLevel, 0);
  // A fixed number, not worked out from c as the quest figures above are.
  EXPECT_EQ(director->_tempTotalEnemies, 24);
}

}  // namespace
}  // namespace rp
