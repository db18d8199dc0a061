/*
 * Checks that a finished research changes the effect it belongs to and that the change is saved
 * and loaded again: steady income, gold per kill, spell damage and the catapult's attack. An
 * effect reads its saved level when it starts, and Upgrade then changes the value, the stored key
 * and the label together. Where an UpgradeDetails item sits on the same object, its UpdateLevel
 * passes the step on to the effect. Several values are static and outlive their object, so some
 * tests start the effect again on a new object to prove the loading.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/battle/Enemy.h"
#include "game/catapult/CanonBall.h"
#include "game/catapult/CanonLevels.h"
#include "game/state/TimeLastSession.h"
#include "game/state/Wallet.h"
#include "game/upgrades/BoostDamage.h"
#include "game/upgrades/EarnBuild.h"
#include "game/upgrades/IncomeMoney.h"
#include "game/upgrades/UpgradeCatapults.h"
#include "game/upgrades/UpgradeDetails.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

class ResearchEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A static that outlasts a test: the last case sets it to 3600, and time left over would
    // complete researches here.
    TimeLastSession::ts = TimeLastSession::Span(0);
    wallet = GameObject::Create("Wallet")->AddComponent<Wallet>();
  }
  // The effect on an object of its own with its label, as a new scene makes it.
  template <class Effect>
  Effect* effect(Ref<Text> Effect::*label = nullptr) {
    World& objects = world.engine().world();
    objects.beginBuild();
    GameObject* o = GameObject::Create("Effect");
    auto* e = o->AddComponent<Effect>();
    // The label is attached inside the build bracket, so it is there when the effect starts; with
    // no label given, the effect runs with an empty one.
    if (label != nullptr) e->*label = o->AddComponent<Text>();
    objects.endBuild();
    world.frames(1);
    return e;
  }
  test::TestWorld world;
  Wallet* wallet = nullptr;
};

TEST_F(ResearchEffectsTest, AFreshIncomePaysOneGoldAMinuteOfPlayAndThreeAfterTwoLevelsAndARestart) {
  EarnBuild* earn = effect<EarnBuild>(&EarnBuild::_earnDisplayTextWindow);
  EXPECT_EQ(earn->_earnDisplayTextWindow->text, "+1/min");
  world.advance(59.0);
  EXPECT_EQ(wallet->GetMoney(), 0);
  world.advance(2.0);
  EXPECT_EQ(wallet->GetMoney(), 1);
  // A paused game earns nothing.
  Time::setTimeScale(0.0f);
  world.frames(6000);
  EXPECT_EQ(wallet->GetMoney(), 1);
  Time::setTimeScale(1.0f);

  earn->Upgrade();
  earn->Upgrade();
  EXPECT_EQ(earn->_earnDisplayTextWindow->text, "+3/min");
  Destroy(earn->gameObject());
  // A new object has to load the level from the store: the fresh level 1 plus two upgrades makes
  // 3, and a minute then pays 3.
  EarnBuild* restarted = effect<EarnBuild>();
  EXPECT_EQ(restarted->level, 3);
  const int before = wallet->GetMoney();
  world.advance(61.0);
  EXPECT_EQ(wallet->GetMoney() - before, 3);
}

TEST_F(ResearchEffectsTest, GoldPerKillStartsFromTheSettingsAndGrowsByThreeTenthsALevel) {
  // The settings must exist before the effect, which takes its starting value from them when
  // nothing is saved.
  auto* settings = GameObject::Create("GetIds")->AddComponent<GetIds>();
  settings->Enemy_Kill_Gold = 2.0f;
  settings->vip_coinperkillmultiplier = 1;
  IncomeMoney* income = effect<IncomeMoney>(&IncomeMoney::_moneyForKillDisplayText);
  EXPECT_EQ(income->_moneyForKillDisplayText->text, "2.0g/kill");
  EXPECT_EQ(income->GetCurrentPrice(), 250);
  income->Upgrade();
  EXPECT_EQ(income->_moneyForKillDisplayText->text, "2.3g/kill");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::kMoneyForKill), 2.3f);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevelGoldPerKill), 1);
  EXPECT_EQ(income->GetCurrentPrice(), 500);
  EXPECT_FLOAT_EQ(Enemy::KillGold(), 2.3f);
}

TEST_F(ResearchEffectsTest, TheGoldPerKillLabelShowsWhatAKillPaysWithTheSettingsMultiplier) {
  auto* settings = GameObject::Create("GetIds")->AddComponent<GetIds>();
  settings->Enemy_Kill_Gold = 0.1f;
  settings->vip_coinperkillmultiplier = 3;
  IncomeMoney* income = effect<IncomeMoney>(&IncomeMoney::_moneyForKillDisplayText);
  // The multiplier applies to the sum: the base of 0.1 pays 0.1 * 3 = 0.3, and after an upgrade
  // (0.1 + 0.3) * 3 = 1.2.
  EXPECT_EQ(income->_moneyForKillDisplayText->text, IncomeMoney::KillGoldText(Enemy::KillGold()));
  EXPECT_EQ(income->_moneyForKillDisplayText->text, "0.3g/kill");
  income->Upgrade();
  EXPECT_EQ(income->_moneyForKillDisplayText->text, IncomeMoney::KillGoldText(Enemy::KillGold()));
  EXPECT_EQ(income->_moneyForKillDisplayText->text, "1.2g/kill");
}

TEST_F(ResearchEffectsTest, ASavedGoldPerKillThatCannotBePaidFallsBackToTheSettingsWithALogLine) {
  test::LogCapture log;
  PlayerPrefs::SetFloat(keys::kMoneyForKill, -5.0f);
  effect<IncomeMoney>();
  EXPECT_TRUE(log.contains("cannot be paid"));
  EXPECT_FLOAT_EQ(IncomeMoney::MoneyForKill, GetIds::Current().Enemy_Kill_Gold);
}

TEST_F(ResearchEffectsTest, SpellDamageStartsAtOneAndIsTwentyOneAfterTwoLevels) {
  BoostDamage* boost = effect<BoostDamage>(&BoostDamage::_damageDisplayText);
  EXPECT_EQ(BoostDamage::damage, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kBoostDamage), 1) << "written when absent";
  boost->Upgrade();
  boost->Upgrade();
  EXPECT_EQ(BoostDamage::damage, 21);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kBoostDamage), 21);
  EXPECT_EQ(boost->_damageDisplayText->text, "+21 damage");
}

TEST_F(ResearchEffectsTest, TheCatapultAttackStepsThroughSixLevelsACycleUpToTheEighthCycle) {
  struct Case {
    int cycle, level;
    int cycleAfter, levelAfter;
  };
  // Level 5 is the last of a cycle, so 0/5 becomes 1/0. The cycle stops at 8 while the level still
  // wraps, so 8/5 becomes 8/0.
  for (const Case c : {Case{0, 0, 0, 1}, Case{0, 5, 1, 0}, Case{7, 5, 8, 0}, Case{8, 5, 8, 0}}) {
    PlayerPrefs::SetInt(keys::kCatapultCycle, c.cycle);
    PlayerPrefs::SetInt(keys::kCurrentLevelCatapult, c.level);
    auto* catapult = effect<UpgradeCatapults>();
    catapult->Upgrade();
    EXPECT_EQ(catapult->_cycle, c.cycleAfter) << c.cycle << "/" << c.level;
    EXPECT_EQ(catapult->_currentLevel, c.levelAfter) << c.cycle << "/" << c.level;
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kCurrentLevelCatapult), c.levelAfter);
  }
}

TEST_F(ResearchEffectsTest, TheCatapultAttackShowsTheValueListedForItsItemsLevel) {
  World& objects = world.engine().world();
  objects.beginBuild();
  GameObject* o = GameObject::Create("Research");
  auto* attack = o->AddComponent<UpgradeCatapults>();
  // The list has three values and the item four levels, so the third update steps past the end,
  // where the last value is kept.
  attack->_attack = {300, 330, 360};
  attack->_attackDisplayText = o->AddComponent<Text>();
  auto* item = o->AddComponent<UpgradeDetails>();
  item->TimeResearch = {60.0f, 60.0f, 60.0f, 60.0f};
  item->Price = {250, 500, 750, 1000};
  item->gemPrice = {1, 2, 3, 4};
  item->ActiveElemeny = o;
  objects.endBuild();
  world.frames(1);
  EXPECT_EQ(attack->_attackDisplayText->text, "Attack 300");
  item->UpdateLevel();
  EXPECT_EQ(attack->_attackDisplayText->text, "Attack 330");
  item->UpdateLevel();
  item->UpdateLevel();
  EXPECT_EQ(attack->_attackDisplayText->text, "Attack 360") << "past the list, its last value";
}

// The catapult-attack research with its listed attacks, as a scene builds it.
UpgradeCatapults* CatapultResearch(World& objects) {
  // No frame is run here, so the caller has to run one before the effect has started and its
  // attack counts.
  objects.beginBuild();
  GameObject* o = GameObject::Create("Research");
  auto* attack = o->AddComponent<UpgradeCatapults>();
  attack->_attack = {300, 330, 360, 400};
  auto* item = o->AddComponent<UpgradeDetails>();
  item->TimeResearch = {60.0f, 60.0f, 60.0f, 60.0f};
  item->Price = {250, 500, 750, 1000};
  item->gemPrice = {1, 2, 3, 4};
  item->ActiveElemeny = o;
  objects.endBuild();
  return attack;
}

TEST_F(ResearchEffectsTest, TheCatapultsBlastDoesTheAttackTheResearchShows) {
  GameObject::Create("GetIds")->AddComponent<GetIds>();  // a blast of 300 and a boss hit of 1000
  UpgradeDetails* item = CatapultResearch(world.engine().world())->GetComponent<UpgradeDetails>();
  world.frames(1);
  // The first listed attack, 300, is the base, and both hits scale by the same factor: 330 / 300 =
  // 1.1 makes 1100 for a boss, and 400 / 300 of 1000 is 1333.3, given as 1333. The fifth entry
  // repeats the fourth because the list has run out.
  const struct {
    int enemy, boss;
  } levels[] = {{300, 1000}, {330, 1100}, {360, 1200}, {400, 1333}, {400, 1333}};
  for (std::size_t level = 0; level < std::size(levels); ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(CanonBall::EnemyDamage(), levels[level].enemy);
    EXPECT_EQ(CanonBall::BossDamage(), levels[level].boss);
    item->UpdateLevel();
  }
  // The next scene's research starts from the saved level.
  Destroy(item->gameObject());
  // The factor is static and would keep its last value after the object is gone, so it is reset to
  // make sure the 400 below comes from the saved level.
  CanonLevels::attackFactor = 1.0f;
  world.frames(1);
  CatapultResearch(world.engine().world());
  world.frames(1);
  EXPECT_EQ(CanonBall::EnemyDamage(), 400);
}

// A research that the time away completed upgrades its effect before that effect has loaded; the
// bonus still grows from what was saved.
TEST_F(ResearchEffectsTest, AResearchCompletedAtCreationRaisesTheSavedBonusWhicheverWakesFirst) {
  PlayerPrefs::SetInt(keys::kBoostDamage, 11);
  PlayerPrefs::SetInt(keys::kEarnLevel, 1);
  PlayerPrefs::SetInt(keys::Key(keys::kResearchInProcess, 2), 1);
  PlayerPrefs::SetInt(keys::Key(keys::kResearchInProcess, 3), 1);
  // An hour away far exceeds the 60 seconds of research, so both items complete as they are
  // created.
  TimeLastSession::ts = TimeLastSession::Span(3600);
  World& objects = world.engine().world();
  objects.beginBuild();
  for (int id : {2, 3}) {
    GameObject* o = GameObject::Create("Research");
    auto* item = o->AddComponent<UpgradeDetails>();
    item->Id = id;
    item->TimeResearch = {60.0f};
    item->Price = {250};
    item->gemPrice = {1};
    item->ActiveElemeny = o;
    if (id == 2) o->AddComponent<BoostDamage>();
    if (id == 3) o->AddComponent<EarnBuild>();
  }
  objects.endBuild();
  world.frames(1);
  // The saved 11 plus 10 gives 21; starting from the default of 1 would have given 11.
  EXPECT_EQ(BoostDamage::damage, 21);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kEarnLevel), 2);
  // The saved number counts the upgrades and level is one higher, so 2 is stored for level 3.
  EXPECT_EQ(FindObjectOfType<EarnBuild>()->level, 3);
}

}  // namespace
}  // namespace rp
