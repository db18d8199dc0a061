#include <gtest/gtest.h>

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

  const auto dump = nlohmann::json::parse(DumpStoreAsJson(store));
  EXPECT_EQ(dump["level"], nlohmann::json::parse(R"({"type": "int", "value": 3})"));
  EXPECT_EQ(dump["_money"]["type"], "float");
  EXPECT_EQ(dump["_money"]["value"].get<double>(), 2.9);  // the float's shortest text, not 2.9000000953674316
  EXPECT_EQ(dump["username"]["value"], "Ana \"the\" Bold");
  EXPECT_EQ(dump["broken"]["type"], "string");
  EXPECT_EQ(dump.size(), 4u);
}

TEST(StoreDumpTest, AnEmptyStoreIsAnEmptyObject) {
  SettingsStore store{std::filesystem::path()};
  EXPECT_EQ(DumpStoreAsJson(store), "{}");
}

}  // namespace
}  // namespace rp
