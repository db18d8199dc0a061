/*
 * Checks that PlayerData reads the level from the store when it is created and that SetLevel
 * advances that held count, not whatever the store holds by then.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "game/state/PlayerData.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(PlayerDataTest, TheCounterLoadsAtCreationAndAdvancesItsOwnCount) {
  test::TestWorld world;
  // Has to precede the component, which takes its count as it is created.
  PlayerPrefs::SetInt(keys::kLevel, 4);
  auto* data = GameObject::Create("PlayerData")->AddComponent<PlayerData>();
  EXPECT_EQ(data->level, 4);
  EXPECT_EQ(data->GetLevel(), 4);
  std::vector<int> raised;
  data->LevelChange.AddListener([&](int v) { raised.push_back(v); });
  PlayerPrefs::SetInt(keys::kLevel, 9);  // written behind the holder's back
  EXPECT_EQ(data->GetLevel(), 9);        // reads go to the store
  data->SetLevel();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevel), 5);  // the holder's count + 1 wins
  EXPECT_EQ(raised, std::vector<int>{5});
}

TEST(PlayerDataTest, AFreshInstallIsOnTheFirstLevel) {
  test::TestWorld world;
  auto* data = GameObject::Create("PlayerData")->AddComponent<PlayerData>();
  // The new world has no stored level, and a missing one reads as 0.
  EXPECT_EQ(data->level, 0);
  EXPECT_EQ(data->GetLevel(), 0);
  EXPECT_EQ(PlayerData::Instance.get(), data);
}

}  // namespace
}  // namespace rp
