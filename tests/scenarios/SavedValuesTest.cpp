#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/HeadlessPlay.h"
#include "app/scenes/assembly/Scenes.h"
#include "engine/Engine.h"
#include "engine/store/SettingsStore.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"
#include "ui/GameUI.h"

// Every key of the save, the keys of one feature together, edited to the edges of what their type can
// hold (and to the other types, as a hand-edited or foreign save may), then the game is started on it: the
// boot and game scenes, a little play and the way home to the menu. The sanitizers stop the test at any
// undefined behaviour; values the store cannot take read as absent with a warning; the rest of the save is
// kept.

namespace rp {
namespace {

enum class Kind { Int, Float, Text };

struct SavedKey {
  std::string key;
  Kind kind;
};

// One edge of what a saved value can be: the row (type code, SQL value) each kind of key is given,
// "delete" to remove it, or nullptr where the edge means nothing for that kind.
struct Edit {
  const char* name;
  const char* intRow;
  const char* floatRow;
  const char* textRow;
  // The store cannot read it as a value of its type: it reads as absent, with one warning at load.
  bool unreadable = false;
  // A value of another type: the game's reads of it give the default, with one warning once read.
  bool wrongType = false;

  const char* rowFor(Kind kind) const {
    return kind == Kind::Int ? intRow : kind == Kind::Float ? floatRow : textRow;
  }
};

const Edit kEdits[] = {
    {"Absent", "delete", "delete", "delete"},
    {"Zero", "0, 0", "1, 0.0", "2, ''"},
    {"MinusOne", "0, -1", "1, -1.0", nullptr},
    {"Max", "0, 2147483647", "1, 3.4028234663852886e38", "2, hex(zeroblob(524288))"},  // a 1 MB text
    {"Min", "0, -2147483648", "1, -3.4028234663852886e38", nullptr},
    {"NaN", nullptr, "1, 'NaN'", nullptr, true},
    {"Infinite", nullptr, "1, 1e999", nullptr, true},
    {"Over32Bits", "0, 9223372036854775807", nullptr, nullptr, true},
    {"AnotherType", "1, 2.5", "0, 7", "0, 7", false, true},
    {"TextForANumber", "2, '12'", "2, 'lots'", nullptr, false, true},
    {"NotUtf8", nullptr, nullptr, "2, CAST(x'fffe41c3' AS TEXT)"},
};

struct KeyGroup {
  const char* name;
  std::vector<SavedKey> keys;
};

std::vector<SavedKey> Ints(std::initializer_list<std::string> names) {
  std::vector<SavedKey> out;
  for (const std::string& name : names) out.push_back({name, Kind::Int});
  return out;
}

// Per-object keys, for every id the content authors.
void AddEachId(std::vector<SavedKey>& keys, const char* prefix, int ids, Kind kind = Kind::Int) {
  for (int id = 0; id < ids; ++id) keys.push_back({keys::Key(prefix, id), kind});
}

// Every key of the save, grouped by the feature that owns it.
std::vector<KeyGroup> Catalogue() {
  namespace k = keys;
  KeyGroup progress{"Progress", Ints({k::kGems, k::kLevel, k::kFirstStart, k::kLastLevelReward, k::kNextLevel,
                                      k::kWaveLevelContinue})};
  progress.keys.push_back({k::kMoney, Kind::Float});

  KeyGroup defenders{"Defenders", Ints({k::kArcherColor, k::kArcherCurrentLevel})};
  AddEachId(defenders.keys, k::kWarriorLevel, 18);
  AddEachId(defenders.keys, k::kWarriorEnable, 18);
  AddEachId(defenders.keys, k::kArcherLevel, 8);
  AddEachId(defenders.keys, k::kArcherEnable, 8);
  AddEachId(defenders.keys, k::kCurrentLevel, 2);
  AddEachId(defenders.keys, k::kCounter, 3);
  AddEachId(defenders.keys, k::kCycleCounter, 3);

  KeyGroup catapult{"Catapult", Ints({k::kCanonLevel, k::kCanonLevelCounter, k::kCanonCurrentLevel,
                                      k::kCanonCounter, k::kCanonCycleCounter, k::kCurrentLevelCatapult,
                                      k::kCatapultCycle, k::kCanonTutorialUI, k::kCanonControl})};

  KeyGroup research{"Research",
                    Ints({k::kLevelGoldPerKill, k::kEarnLevel, k::kBoostDamage, k::kTapDamageValue})};
  research.keys.push_back({k::kMoneyForKill, Kind::Float});
  research.keys.push_back({k::kTimerRampage, Kind::Float});
  AddEachId(research.keys, k::kResearchLevel, 6);
  AddEachId(research.keys, k::kResearchInProcess, 6);
  AddEachId(research.keys, k::kResearchTimer, 6, Kind::Float);

  KeyGroup spells{"Spells", Ints({k::kFreeRandomSpell, k::kCoin3xLevelLeft})};
  AddEachId(spells.keys, k::kFreePower, 8);

  KeyGroup screens{
      "Screens", Ints({k::kSound, k::kMusic, k::kVibration, k::kBlood, k::kBloodColor, k::kShowFps,
                       k::kFrameRate, k::kReduceShake, k::kMenuTutorial, k::kTutorialUI, k::kTutorial1,
                       k::kTutorial2, k::kTutorialMarker, k::kGameCouner, k::kRateCouner, k::kRateOpenCouner,
                       k::kShowWin, k::kVipGameOpen})};
  screens.keys.push_back({k::kUsername, Kind::Text});
  screens.keys.push_back({k::kLastSession, Kind::Text});

  // The ad gate's counters are named in the ad settings; the cool-down and the remote config's player
  // are the engine's own keys.
  KeyGroup ads{"Advertising",
               Ints({k::kUserConsent, k::kCcpaConsent, "IronsourceRewardCount", "VungleRewardCount"})};
  ads.keys.push_back({"CountdownTimer.AdCooldown7", Kind::Text});
  ads.keys.push_back({"RemoteConfig.playerId", Kind::Text});

  return {progress, defenders, catapult, research, spells, screens, ads};
}

struct Case {
  KeyGroup group;
  Edit edit;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.group.name << " " << c.edit.name;
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (const KeyGroup& group : Catalogue())
    for (const Edit& edit : kEdits) out.push_back({group, edit});
  return out;
}

// The save of a player a few levels in; what the test watches for loss.
void WriteBaseSave(const std::filesystem::path& file) {
  SettingsStore store(file);
  store.setInt(keys::kFirstStart, 1);
  store.setInt(keys::kShowWin, 1);
  store.setInt(keys::kTutorialUI, 1);
  store.setInt(keys::kLevel, 3);
  store.setFloat(keys::kMoney, 1234.5f);
  store.setInt(keys::kGems, 77);
  store.setString(keys::kUsername, "Ana");
  store.setInt(keys::Key(keys::kCurrentLevel, 0), 2);
  store.setInt(keys::Key(keys::kWarriorLevel, 1), 3);
  store.setInt(keys::Key(keys::kResearchLevel, 2), 1);
}

// Edits every key of the group the edit means something for; the others keep the base save's value.
void ApplyEdit(const std::filesystem::path& file, const KeyGroup& group, const Edit& edit) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  for (const SavedKey& saved : group.keys) {
    const char* row = edit.rowFor(saved.kind);
    if (row == nullptr) continue;
    const std::string sql = std::string(row) == "delete"
                                ? "DELETE FROM settings WHERE key = '" + saved.key + "'"
                                : "INSERT OR REPLACE INTO settings VALUES('" + saved.key + "', " + row + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  sqlite3_close(db);
}

bool Edited(const KeyGroup& group, const Edit& edit, const std::string& key) {
  for (const SavedKey& saved : group.keys)
    if (saved.key == key) return edit.rowFor(saved.kind) != nullptr;
  return false;
}

// The base save's values that a start and a short visit to a level must leave as they were.
struct Kept {
  const char* key;
  SettingsStore::Value value;
};

const Kept kKept[] = {{keys::kLevel, std::int32_t{3}},    {keys::kMoney, 1234.5f},
                      {keys::kGems, std::int32_t{77}},    {keys::kUsername, std::string("Ana")},
                      {"currentLevel0", std::int32_t{2}}, {"warriorLevel1", std::int32_t{3}},
                      {"Level2", std::int32_t{1}}};

// A kept value the edit rightly moves: its own key, or the balances a first start grants.
bool MayMove(const KeyGroup& group, const Edit& edit, const std::string& kept) {
  const bool firstStart = Edited(group, edit, keys::kFirstStart);
  return Edited(group, edit, kept) || (firstStart && (kept == keys::kMoney || kept == keys::kGems));
}

class SavedValuesTest : public ::testing::TestWithParam<Case> {};

TEST_P(SavedValuesTest, TheGameLoadsPlaysAndGoesHomeKeepingTheRestOfTheSave) {
  const auto& [group, edit] = GetParam();
  test::TempDir dir;
  const auto file = dir.path() / "settings.db";
  WriteBaseSave(file);
  ApplyEdit(file, group, edit);

  test::LogCapture log;
  {
    Engine engine(EngineOptions{.dataDir = dir.path(), .headless = true, .randomSeed = 5});
    InstallAdvertisements(engine);  // as the game does, so that the ads read their keys
    HeadlessPlay play(engine);
    ASSERT_TRUE(play.start());
    for (int i = 0; i < 30; ++i) play.step();
    ASSERT_NE(GameUI::Instance, nullptr);
    const int loads = engine.scenes().loadCount();
    GameUI::Instance->backtoHome();
    for (int i = 0; i < 300 && engine.scenes().loadCount() == loads; ++i) play.step();
    EXPECT_GT(engine.scenes().loadCount(), loads) << "the menu came back";
    for (int i = 0; i < 10; ++i) play.step();
    EXPECT_TRUE(engine.store().persistent()) << engine.store().saveProblem();
  }
  for (const std::string& line : log.lines()) EXPECT_LT(line.size(), 4096u) << line.substr(0, 200);
  // A value of another type warns when the game reads it (some keys are only tested for, or read later
  // than this visit), and never more than once.
  int wrongTypeWarnings = 0;
  for (const SavedKey& saved : group.keys) {
    if (edit.rowFor(saved.kind) == nullptr) continue;
    SCOPED_TRACE(saved.key);
    const std::string quoted = "'" + saved.key + "'";
    EXPECT_EQ(log.count("key " + quoted + " holds no value"), edit.unreadable ? 1 : 0);
    const int warned = log.count(quoted + " holds a");
    EXPECT_LE(warned, edit.wrongType ? 1 : 0);
    wrongTypeWarnings += warned;
  }
  EXPECT_EQ(wrongTypeWarnings > 0, edit.wrongType);

  const auto after = SettingsStore::ReadEntries(file);
  ASSERT_TRUE(after);
  for (const Kept& kept : kKept) {
    if (MayMove(group, edit, kept.key)) continue;
    SCOPED_TRACE(kept.key);
    ASSERT_EQ(after->count(kept.key), 1u);
    EXPECT_EQ(after->at(kept.key), kept.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SavedValuesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.group.name) + param.param.edit.name;
                         });

}  // namespace
}  // namespace rp
