/*
 * Checks the three defender lines, sword, spear and archers, and the sound bank they take their
 * sounds from. The authored defenders must load without a log line, and their units, stat rows,
 * colours and equipment must fit together within a line and, for warrior ids, across lines.
 * Damaged texts go through Parse, which must log the reason and still return lines that can be
 * used. The sound tests cover which file names the bank accepts, and then that each effect number
 * and each line's sound has a clip.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/Assets.h"
#include "app/scenes/content/DefenderContent.h"
#include "app/scenes/content/SoundBank.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

float distance(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(DefenderContentTest, TheAuthoredDefendersLoadCleanly) {
  test::LogCapture log;
  const DefenderContent c = DefenderContent::Load(AssetDir() / "defenders");
  // The message is built only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  // Shared by the sword and the spear line, so an id used in both fails just as one used twice in
  // a line does. The archers are kept out of it by their warriors flag.
  std::set<int> warriorIds;
  struct Expect {
    const DefenderContent::Line* line;
    int groups;
    bool warriors;
  };
  for (const Expect& e :
       {Expect{&c.sword, 3, true}, Expect{&c.spear, 3, true}, Expect{&c.archers, 4, false}}) {
    const DefenderContent::Line& line = *e.line;
    EXPECT_GE(line.rows.size(), line.units.size()) << "the row in force is capped by the unit count";
    std::set<int> groups;
    int owned = 0;
    for (const auto& u : line.units) {
      groups.insert(u.group);
      owned += u.owned ? 1 : 0;
      EXPECT_GE(u.level, 1) << "a bought slot starts dressed";
      if (e.warriors) {
        EXPECT_TRUE(warriorIds.insert(u.id).second) << "warrior ids name saved keys: " << u.id;
      }
    }
    EXPECT_EQ(static_cast<int>(groups.size()), e.groups);
    EXPECT_GT(owned, 0) << "a fresh install owns some of every line";
    EXPECT_LT(owned, static_cast<int>(line.units.size())) << "and has slots left to buy";
    // Every equipment level shows in its own colour.
    ASSERT_EQ(line.materials.size(), 13u);
    // Each pair is compared once, which makes 78 comparisons for 13 colours.
    for (std::size_t i = 0; i < 13; ++i)
      for (std::size_t j = i + 1; j < 13; ++j)
        EXPECT_GT(distance(line.materials[i], line.materials[j]), 0.15f) << "materials " << i << " and " << j;
    // Every equipment level of the line is authored, within the line's looks.
    ASSERT_EQ(line.equipment.size(), 21u);
    // The numbers in a level are indexes and must stay inside their tables: material picks one of
    // the 13 colours above, and projectile one of the four tiers checked below for spears and
    // archers.
    for (const Equipment& level : line.equipment) {
      EXPECT_LT(level.material, 13);
      for (int weapon : level.weapons) EXPECT_LT(weapon, 9);
      EXPECT_LT(level.projectile, 4);
    }
    // Stronger rows for higher line levels.
    for (std::size_t i = 1; i < line.rows.size(); ++i) {
      // Health may stay the same from row to row, and the attack timer may stay or fall, but
      // attack has to rise with each row.
      EXPECT_GE(line.rows[i].Health, line.rows[i - 1].Health);
      EXPECT_GT(line.rows[i].Attack, line.rows[i - 1].Attack);
      EXPECT_LE(line.rows[i].AttackTimer, line.rows[i - 1].AttackTimer);
    }
  }
  // The spears and arrows of every tier have looks of their own; archers start with one more.
  for (const DefenderContent::Line* line : {&c.spear, &c.archers}) {
    ASSERT_EQ(line->projectileTiers.size(), 4u);
    // A new set for each line, so names must differ within a line, while a spear and an arrow may
    // share one.
    std::set<std::string> names;
    for (const auto& look : line->projectileTiers) EXPECT_TRUE(names.insert(look.name).second) << look.name;
  }
  EXPECT_TRUE(c.sword.projectileTiers.empty());
  // Has to hold before the shape is read out of the optional.
  ASSERT_TRUE(c.archers.startProjectile.has_value());
  EXPECT_EQ(c.archers.startProjectile->shape, "arrow");
  EXPECT_FALSE(c.spear.startProjectile.has_value());
  ASSERT_FALSE(c.headFireSteps.empty());
  for (std::size_t i = 1; i < c.headFireSteps.size(); ++i)
    EXPECT_GT(c.headFireSteps[i].fromLevel, c.headFireSteps[i - 1].fromLevel);
  EXPECT_EQ(c.sword.upgradeId, 0);
  EXPECT_EQ(c.spear.upgradeId, 1);
  // Sword and spear have fixed upgrade ids; the archers may have any other number.
  EXPECT_NE(c.archers.upgradeId, 0);
  EXPECT_NE(c.archers.upgradeId, 1);
}

TEST(DefenderContentTest, DamagedDocumentsFallBackWithALogLine) {
  struct Case {
    std::string json;
    std::string logged;
  };
  // Equipment levels and head-fire steps are numbered from 1 in the messages, but projectile tiers
  // from 0. The text of spaces is 2,097,152 characters long and is refused for its size.
  const Case cases[] = {
      {"", "missing"},
      {"[1, 2]", "not a JSON object"},
      {"{\"sword\": ", "not a JSON object"},
      {std::string(2u << 20, ' '), "too large"},
      {R"({"sword": 5})", "should be an object"},
      {R"({"sword": {"units": [{"id": 1}, {"id": 1}]}})", "needs an id of its own"},
      {R"({"sword": {"units": [{"id": 1}, {"id": 2}], "rows": [{"Health": 50}]}})", "fewer stat rows"},
      {R"({"sword": {"materials": ["#ffffff"]}})", "13 colours"},
      {R"({"sword": {"x": "far"}})", "x should be a number"},
      {R"({"sword": {"units": [{"id": 9}]}})", "is taken"},
      {R"({"spear": {"reach": 9}})", "defenders.json spear: reach should be an object"},
      {R"({"archers": {"projectile": "fast"}})", "defenders.json archers: projectile should be an object"},
      {R"({"sword": {"equipment": 5}})", "defenders.json sword: equipment should be a list"},
      {R"({"sword": {"equipment": [{"material": 1}]}})", "should list 21 levels; it lists 1"},
      {R"({"spear": {"equipment": [{"material": 13}]}})",
       "equipment level 1: material should be between 0 and 12"},
      {R"({"sword": {"equipment": [{"weapons": [1, "x", 9]}]}})", "\"x\" is left out"},
      {R"({"sword": {"equipment": [7]}})", "equipment level 1: should be an object"},
      {R"({"headFireSteps": [{"fromLevel": 80}, {"fromLevel": 70}]})",
       "head-fire step 2: needs a fromLevel above"},
      {R"({"spear": {"projectile": {"tiers": [{}]}}})", "tiers should list 4 looks"},
      {R"({"archers": {"projectile": {"tiers": [1, {}, {}, {}]}}})",
       "projectile tier 0: should be an object"},
      {R"({"spear": {"projectile": {"tiers": [{"shape": "axe"}, {}, {}, {}]}}})",
       "shape should be spear or arrow"},
      {R"({"sword": {"marker": [1, 2]}})", "defenders.json sword: marker should be [x, y, z]"},
      {R"({"spear": {"fillRowPrice": -5}})", "fillRowPrice should be between 0 and"},
  };
  const DefenderContent fallback = DefenderContent::Fallback();
  for (const Case& c : cases) {
    test::LogCapture log;
    const DefenderContent content = DefenderContent::Parse(c.json);
    // Only the first 60 characters are printed, or a failure of the oversized case would fill the
    // output with spaces.
    EXPECT_TRUE(log.contains(c.logged)) << c.json.substr(0, 60);
    EXPECT_EQ(content.spear.projectileTiers.size(), 4u);
    EXPECT_EQ(content.archers.projectileTiers.size(), 4u);
    for (const auto* line : {&content.sword, &content.spear, &content.archers}) {
      EXPECT_FALSE(line->units.empty());
      // Must hold even after a document that gives two units a single stat row.
      EXPECT_GE(line->rows.size(), line->units.size());
      EXPECT_EQ(line->materials.size(), 13u);
    }
  }
  // A sword line of its own with ids 9 and up leaves the spear line's defaults to give way.
  const DefenderContent c = DefenderContent::Parse(R"({"sword": {"units": [{"id": 9}]}})");
  // Id 9 belongs to one unit of the built-in spear line. The sword line has taken it, so that unit
  // is left out and the spear line is one shorter.
  for (const auto& u : c.spear.units) EXPECT_NE(u.id, 9);
  EXPECT_EQ(c.spear.units.size(), fallback.spear.units.size() - 1);
}

TEST(DefenderContentTest, SoundFilesAreTakenOnlyFromTheSoundsFolder) {
  test::TestWorld world;
  test::LogCapture log;
  const std::filesystem::path dir = AssetDir() / "sounds";
  // A plain file name is accepted. Paths that climb out of the folder, an absolute path and a
  // number are refused, and so is ./coin.wav, although it stays inside the folder.
  const SoundBank bank = SoundBank::Parse(
      R"({"sfx": {"0": "coin.wav", "2": "../battle/field.json", "3": "gem.wav", "x": "coin.wav"},
          "ok": "coin.wav", "up": "../../etc/passwd", "abs": "/etc/passwd", "dot": "./coin.wav", "num": 3})",
      dir);
  EXPECT_TRUE(bank.has("ok"));
  for (const char* name : {"up", "abs", "dot", "num"}) EXPECT_FALSE(bank.has(name)) << name;
  EXPECT_TRUE(log.contains("'x' is not a number"));
  // The numbers 0, 2 and 3 are listed, so 1 is a gap and gets a log line.
  EXPECT_TRUE(log.contains("effect 1 has no sound"));
  EXPECT_NE(bank.sfx(0), nullptr);
  // The refused path leaves number 2 empty without moving the later ones: 3 keeps its own clip.
  EXPECT_EQ(bank.sfx(2), nullptr);
  EXPECT_NE(bank.sfx(3), nullptr);
  // A number past the end gives null, as does an unknown name below.
  EXPECT_EQ(bank.sfx(99), nullptr);
  EXPECT_EQ(bank.clip("missing"), nullptr);
}

TEST(DefenderContentTest, EveryEffectNumberAndEveryDefenderSoundHasAFile) {
  test::TestWorld world;
  test::LogCapture log;
  const SoundBank bank = SoundBank::Load(AssetDir() / "sounds");
  // Fixes the number of effects, so adding one to the sounds means changing this count.
  ASSERT_EQ(bank.sfxCount(), 23);
  for (int i = 0; i < bank.sfxCount(); ++i) {
    const auto clip = bank.sfx(i);
    ASSERT_NE(clip, nullptr) << "effect " << i;
    EXPECT_GT(clip->length(), 0.04f) << "effect " << i;
  }
  const DefenderContent c = DefenderContent::Load(AssetDir() / "defenders");
  for (const std::string& name :
       {c.sword.sound, c.spear.sound, c.archers.sound, std::string("music"), std::string("coin")})
    EXPECT_NE(bank.clip(name), nullptr) << name;
  // A failure here means that the log holds at least one line, and the message is built only then,
  // so back() has a line to return.
  EXPECT_FALSE(log.contains("sounds.json") || log.contains("no sound")) << log.lines().back();
}

}  // namespace
}  // namespace rp
