#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/HeadlessPlay.h"
#include "engine/Engine.h"
#include "engine/store/SettingsStore.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"
#include "ui/GameUI.h"

// Every key of the save, edited to the edges of what its type can hold (and to the other types, as a
// hand-edited or foreign save may), then the game is started on it: the boot and game scenes, a little
// play and the way home to the menu. The sanitizers stop the test at any undefined behaviour; values the
// store cannot take read as absent with a warning; the rest of the save is kept.

namespace rp {
namespace {

enum class Kind { Int, Float, Text };

struct SavedKey {
  std::string key;
  Kind kind;
};

void PrintTo(const SavedKey& k, std::ostream* out) {
  *out << k.key;
}

// An edit of one row: the type code and SQL value it is given, or nullptr to delete it.
struct Edit {
  const char* name;
  const char* row;
  // The store cannot read it as a value of its type: it reads as absent, with one warning at load.
  bool unreadable = false;
  // A value of another type: the game's read of it gives the default, with one warning.
  bool wrongType = false;
};

std::vector<Edit> EditsFor(Kind kind) {
  switch (kind) {
    case Kind::Int:
      return {{"absent", nullptr},
              {"zero", "0, 0"},
              {"minus one", "0, -1"},
              {"max", "0, 2147483647"},
              {"min", "0, -2147483648"},
              {"over 32 bits", "0, 9223372036854775807", true},
              {"a float", "1, 2.5", false, true},
              {"a text", "2, '12'", false, true}};
    case Kind::Float:
      return {{"absent", nullptr},
              {"zero", "1, 0.0"},
              {"minus one", "1, -1.0"},
              {"max", "1, 3.4028234663852886e38"},
              {"min", "1, -3.4028234663852886e38"},
              {"NaN", "1, 'NaN'", true},
              {"infinite", "1, 1e999", true},
              {"an int", "0, 7", false, true},
              {"a text", "2, 'lots'", false, true}};
    case Kind::Text:
      return {{"absent", nullptr},
              {"empty", "2, ''"},
              {"1 MB", "2, hex(zeroblob(524288))"},
              {"not UTF-8", "2, CAST(x'fffe41c3' AS TEXT)"},
              {"an int", "0, 7", false, true}};
  }
  return {};
}

std::vector<SavedKey> Catalogue() {
  namespace k = keys;
  std::vector<SavedKey> out;
  for (const char* key :
       {k::kGems, k::kLevel, k::kFirstStart, k::kLastLevelReward, k::kNextLevel, k::kWaveLevelContinue,
        k::kArcherColor, k::kArcherCurrentLevel, k::kCanonLevel, k::kCanonLevelCounter, k::kCanonCurrentLevel,
        k::kCanonCounter, k::kCanonCycleCounter, k::kCurrentLevelCatapult, k::kCatapultCycle,
        k::kCanonTutorialUI, k::kCanonControl, k::kLevelGoldPerKill, k::kEarnLevel, k::kBoostDamage,
        k::kTapDamageValue, k::kFreeRandomSpell, k::kCoin3xLevelLeft, k::kSound, k::kMusic, k::kVibration,
        k::kBlood, k::kBloodColor, k::kShowFps, k::kFrameRate, k::kReduceShake, k::kMenuTutorial,
        k::kTutorialUI, k::kTutorial1, k::kTutorial2, k::kTutorialMarker, k::kGameCouner, k::kRateCouner,
        k::kRateOpenCouner, k::kShowWin, k::kVipGameOpen, k::kUserConsent, k::kCcpaConsent,
        // The ad gate's counters, named in the ad settings.
        "IronsourceRewardCount", "VungleRewardCount"})
    out.push_back({key, Kind::Int});
  for (const char* key : {k::kMoney, k::kMoneyForKill, k::kTimerRampage}) out.push_back({key, Kind::Float});
  for (const char* key :
       {k::kUsername, k::kLastSession, "CountdownTimer.AdCooldown7", "RemoteConfig.playerId"})
    out.push_back({key, Kind::Text});
  // Per-object keys, for every id the content authors.
  const auto each = [&](const char* prefix, int ids, Kind kind) {
    for (int id = 0; id < ids; ++id) out.push_back({k::Key(prefix, id), kind});
  };
  each(k::kWarriorLevel, 18, Kind::Int);
  each(k::kWarriorEnable, 18, Kind::Int);
  each(k::kArcherLevel, 8, Kind::Int);
  each(k::kArcherEnable, 8, Kind::Int);
  each(k::kCurrentLevel, 2, Kind::Int);
  each(k::kCounter, 3, Kind::Int);
  each(k::kCycleCounter, 3, Kind::Int);
  each(k::kResearchLevel, 6, Kind::Int);
  each(k::kResearchInProcess, 6, Kind::Int);
  each(k::kResearchTimer, 6, Kind::Float);
  each(k::kFreePower, 8, Kind::Int);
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

void ApplyEdit(const std::filesystem::path& file, const std::string& key, const Edit& edit) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string sql = edit.row == nullptr
                              ? "DELETE FROM settings WHERE key = '" + key + "'"
                              : "INSERT OR REPLACE INTO settings VALUES('" + key + "', " + edit.row + ")";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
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

// Keys whose edit rightly moves a kept value: a first start grants the starting balances.
bool MayMove(const std::string& edited, const std::string& kept) {
  return edited == kept || (edited == keys::kFirstStart && (kept == keys::kMoney || kept == keys::kGems));
}

class SavedValuesTest : public ::testing::TestWithParam<SavedKey> {};

TEST_P(SavedValuesTest, EveryEditLoadsPlaysAndGoesHomeKeepingTheRestOfTheSave) {
  const SavedKey& saved = GetParam();
  for (const Edit& edit : EditsFor(saved.kind)) {
    SCOPED_TRACE(edit.name);
    test::TempDir dir;
    const auto file = dir.path() / "settings.db";
    WriteBaseSave(file);
    ApplyEdit(file, saved.key, edit);

    test::LogCapture log;
    {
      Engine engine(EngineOptions{.dataDir = dir.path(), .headless = true, .randomSeed = 5});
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
    const std::string quoted = "'" + saved.key + "'";
    EXPECT_EQ(log.count("key " + quoted + " holds no value"), edit.unreadable ? 1 : 0);
    EXPECT_EQ(log.count(quoted + " holds a"), edit.wrongType ? 1 : 0);

    const auto after = SettingsStore::ReadEntries(file);
    ASSERT_TRUE(after);
    for (const Kept& kept : kKept) {
      if (MayMove(saved.key, kept.key)) continue;
      SCOPED_TRACE(kept.key);
      ASSERT_EQ(after->count(kept.key), 1u);
      EXPECT_EQ(after->at(kept.key), kept.value);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SavedValuesTest, ::testing::ValuesIn(Catalogue()),
                         [](const ::testing::TestParamInfo<SavedKey>& param) {
                           std::string name = param.param.key;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace rp
