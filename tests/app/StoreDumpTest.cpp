#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "app/StoreDump.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(StoreDumpTest, EveryKeyWithItsTypeAndValueAsOneJsonObject) {
  test::TempDir dir;
  SettingsStore store(dir.path() / "settings.db");
  store.setInt("level", 3);
  store.setFloat("_money", 2.9f);
  store.setString("username", "Ana \"the\" Bold");
  store.setString("broken", std::string("\xff\xfe", 2));  // not UTF-8: shown, not fatal

  const auto dump = nlohmann::json::parse(DumpStoreAsJson(store.entries()));
  EXPECT_EQ(dump["level"], nlohmann::json::parse(R"({"type": "int", "value": 3})"));
  EXPECT_EQ(dump["_money"]["type"], "float");
  EXPECT_EQ(dump["_money"]["value"].get<double>(), 2.9);  // the float's shortest text, not 2.9000000953674316
  EXPECT_EQ(dump["username"]["value"], "Ana \"the\" Bold");
  EXPECT_EQ(dump["broken"]["type"], "string");
  EXPECT_EQ(dump.size(), 4u);
}

TEST(StoreDumpTest, AnEmptyStoreIsAnEmptyObject) {
  SettingsStore store{std::filesystem::path()};
  EXPECT_EQ(DumpStoreAsJson(store.entries()), "{}");
}

// The dump reads a save as it is: a damaged one is reported, not moved aside and replaced as the game
// itself would do.
TEST(StoreDumpTest, ReadingASavedStoreChangesNothingAndADamagedOneIsReported) {
  test::TempDir dir;
  const auto file = dir.path() / "settings.db";
  {
    SettingsStore store(file);
    store.setInt("level", 7);
  }
  const auto entries = SettingsStore::ReadEntries(file);
  ASSERT_TRUE(entries);
  EXPECT_EQ(std::get<std::int32_t>(entries->at("level")), 7);

  {
    std::ofstream damaged(file, std::ios::binary | std::ios::trunc);
    damaged << "this is not a database, just some bytes that used to be one";
  }
  test::LogCapture log;
  EXPECT_FALSE(SettingsStore::ReadEntries(file));
  EXPECT_TRUE(log.contains("cannot be read"));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
  std::ifstream still(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(still)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("this is not a database", 0), 0u) << "the damaged file is left as it was";
  EXPECT_FALSE(SettingsStore::ReadEntries(dir.path() / "missing.db"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.db"));
}

}  // namespace
}  // namespace rp
