/*
 * Checks how gold and gems are stored, read, changed and announced. Balances are planted straight
 * in PlayerPrefs and then read through the wallet or back from the store. SetMoney and SetGems
 * take a difference rather than a new balance, and their events carry the total that results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "game/state/Wallet.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

class WalletTest : public ::testing::Test {
 protected:
  void SetUp() override { wallet = GameObject::Create("wallet")->AddComponent<Wallet>(); }
  test::TestWorld world;
  Wallet* wallet = nullptr;
};

TEST_F(WalletTest, GoldTruncatesTowardZero) {
  // The fraction is dropped, so -2.9 gives -2 where rounding down would give -3, and 3e12 stops at
  // the largest int.
  const std::pair<float, int> cases[] = {{2.9f, 2}, {-0.5f, 0}, {-2.9f, -2}, {0.0f, 0}, {3e12f, INT32_MAX}};
  for (auto [stored, shown] : cases) {
    PlayerPrefs::SetFloat(keys::kMoney, stored);
    EXPECT_EQ(wallet->GetMoney(), shown) << stored;
  }
}

TEST_F(WalletTest, GoldIsASinglePrecisionFloat) {
  // From 2^24 on, neighbouring floats lie 2 apart, so adding 1 falls halfway and rounds back to
  // 16777216.
  PlayerPrefs::SetFloat(keys::kMoney, 16777216.0f);
  wallet->SetMoney(1.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat(keys::kMoney), 16777216.0f);
  PlayerPrefs::SetFloat(keys::kMoney, 0.0f);
  for (int i = 0; i < 9; ++i) wallet->SetMoney(0.3f);  // fractional gold per kill
  // The store keeps the fractions, about 2.7 in all, and just the reading is cut to 2.
  EXPECT_EQ(wallet->GetMoney(), 2);
  EXPECT_NEAR(PlayerPrefs::GetFloat(keys::kMoney), 2.7f, 1e-5f);
}

TEST_F(WalletTest, ChangesAddAndAlwaysRaiseTheirEvent) {
  std::vector<float> gold;
  std::vector<int> gems;
  wallet->MoneyChange.AddListener([&](float v) { gold.push_back(v); });
  wallet->GemsChange.AddListener([&](int v) { gems.push_back(v); });
  wallet->SetMoney(100.0f);
  wallet->SetMoney(-30.0f);
  wallet->SetMoney(0.0f);
  wallet->SetGems(5);
  wallet->SetGems(0);
  EXPECT_EQ(gold, (std::vector<float>{100.0f, 70.0f, 70.0f}));
  EXPECT_EQ(gems, (std::vector<int>{5, 5}));
  EXPECT_EQ(wallet->GetGems(), 5);
}

TEST_F(WalletTest, GemsEditedToTheEndsOfTheIntegersAddWithinTheirRange) {
  // The top value ends at the upper limit, while the lowest counts as zero before the 50 is added.
  const std::pair<int, int> cases[] = {{INT32_MAX, SavedInt::kAmount.high}, {INT32_MIN, 50}};
  for (auto [stored, afterFifty] : cases) {
    PlayerPrefs::SetInt(keys::kGems, stored);
    wallet->SetGems(50);
    EXPECT_EQ(wallet->GetGems(), afterFifty) << stored;
  }
}

TEST_F(WalletTest, AListenerOfARemovedScreenIsDropped) {
  GameObject* screen = GameObject::Create("hud");
  int calls = 0;
  // Naming the screen as owner ties the listener's life to it, so the captured counter is not
  // reached after the screen is gone.
  wallet->MoneyChange.AddListener([&](float) { ++calls; }, screen);
  wallet->SetMoney(1.0f);
  Destroy(screen);
  world.frames(1);
  wallet->SetMoney(1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(wallet->MoneyChange.listenerCount(), 0u);
}

TEST_F(WalletTest, TheCheatAddsGoldAndGemsAndTheFirstWalletIsTheInstance) {
  wallet->AddMoneyCheat();
  EXPECT_EQ(wallet->GetMoney(), 100000);
  EXPECT_EQ(wallet->GetGems(), 1000);
  // A later wallet must not take over Instance.
  GameObject::Create("second")->AddComponent<Wallet>();
  EXPECT_EQ(Wallet::Instance.get(), wallet);
}

#ifdef RP_DEV_BUILD
TEST_F(WalletTest, TheTKeyGrantsTheCheatOncePerPress) {
  Input& input = world.engine().system<Input>();
  world.frames(1);
  input.injectKey(Key::T, true);
  world.frames(5);  // held: one grant
  input.injectKey(Key::T, false);
  world.frames(1);
  EXPECT_EQ(wallet->GetMoney(), 100000);
  EXPECT_EQ(wallet->GetGems(), 1000);
}
#endif

}  // namespace
}  // namespace rp
