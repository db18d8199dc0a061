/*
 * Exercises the warrior and archer upgrade lines on units placed in a built battle, without the
 * game's own menu scene. A test plants saved keys, creates units, hands them to a line and then
 * activates it, and this order matters because line and units take up their saved state as they
 * start. From there Upgrade pays and reports, UseUpgrade raises the next group for nothing, and
 * the fill-row and heal calls bring fallen warriors back. Gold is set through setGold so that the
 * buttons follow, and reports are read back from the analytics log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "services/analytics/AppMetEvents.h"
#include "tests/game/DefenderFixture.h"

namespace rp {
namespace {

using Json = nlohmann::json;

class LineUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    battle.build({test::BattleFixture::Level{1, 0, 1}});
    // From level n the next upgrade costs 100 * (n + 1), which keeps the sums below easy to
    // follow.
    GameObject::Create("Settings")->AddComponent<GetIds>()->UpgradeIncrementCoin = 100;
    GameObject::Create("Analytics")->AddComponent<AppMetEvents>();
    setGold(0);
  }

  // Sets an exact balance by writing the key, then adds 0 through the wallet, because the write
  // alone raises no event. Without a wallet the write still stands.
  static void setGold(float gold) {
    PlayerPrefs::SetFloat(keys::kMoney, gold);
    if (Wallet::Instance) Wallet::Instance->SetMoney(0.0f);  // the buttons hear of the change
  }

  // Units of one warrior row with groups 0, 1, 2, 0, … and stat rows {100 + 10i, 5 + i, 1 + 0.1i}.
  std::vector<WarriorAttack_1*> warriors(int count, int row = 0, int firstId = 0) {
    // Ids run from firstId, and the saved keys are built from them, such as warriorLevel1 for the
    // unit with id 1, so a test has to plant those keys before calling this.
    std::vector<WarriorAttack_1*> units;
    for (int i = 0; i < count; ++i) {
      WarriorAttack_1* w =
          defenders.warrior(row, Vector3(2.0f * static_cast<float>(i), 0.0f, -30.0f), firstId + i);
      w->groupId = i % WarriorsCoreUpgrade::kGroups;
      units.push_back(w);
    }
    return units;
  }
  static std::vector<warriorLevel> rows(int count) {
    std::vector<warriorLevel> out;
    // Row 2, for example, is {120, 7, 1.2}. Health and attack differ from row to row, so either
    // one tells which row a unit has.
    for (int i = 0; i < count; ++i) out.push_back({100 + 10 * i, 5 + i, 1.0f + 0.1f * static_cast<float>(i)});
    return out;
  }

  // Builds what both kinds of line share and returns the line still inactive. The caller adds the
  // units and activates it, because the line must find its fields filled when it wakes.
  template <class Line>
  Line* line(int id, int rowCount) {
    GameObject* o = GameObject::Create("Line");
    o->SetActive(false);  // wakes once its fields are set, as a built line does
    auto* l = o->AddComponent<Line>();
    l->id = id;
    l->_warriorLevel = rows(rowCount);
    // The button's parts: the video offer, the price, the picture.
    l->adsBlockImage = GameObject::Create("Video", o->transform());
    l->priceWrapper = GameObject::Create("Price", o->transform());
    l->priceDisplayText = {GameObject::Create("Price0", o->transform())->AddComponent<Text>(),
                           GameObject::Create("Price1", o->transform())->AddComponent<Text>()};
    l->levelDisplayText = GameObject::Create("Level", o->transform())->AddComponent<Text>();
    l->button = GameObject::Create("Face", o->transform())->AddComponent<Image>();
    // Two separate images, so comparing pointers tells the faces apart: entry 0 when the gold
    // suffices, entry 1 when it is short.
    l->buttonSprite = {std::make_shared<ImageRGBA>(), std::make_shared<ImageRGBA>()};
    return l;
  }
  WarriorsCoreUpgrade* warriorLine(int id, const std::vector<WarriorAttack_1*>& units, int rowCount) {
    WarriorsCoreUpgrade* l = line<WarriorsCoreUpgrade>(id, rowCount);
    for (WarriorAttack_1* u : units) l->_warriors.emplace_back(u);
    l->addWarriorBtn = GameObject::Create("FillRow", l->transform())->AddComponent<Button>();
    l->gameObject()->SetActive(true);
    world.frames(1);
    return l;
  }
  ArcherCoreUpgrade* archerLine(const std::vector<ArcherAttack*>& units, int rowCount) {
    ArcherCoreUpgrade* l = line<ArcherCoreUpgrade>(2, rowCount);
    for (ArcherAttack* u : units) l->_archers.emplace_back(u);
    l->gameObject()->SetActive(true);
    world.frames(1);
    return l;
  }
  std::vector<ArcherAttack*> archers(int count) {
    std::vector<ArcherAttack*> units;
    for (int i = 0; i < count; ++i) {
      ArcherAttack* a = defenders.archer(Vector3(2.0f * static_cast<float>(i), 0.0f, -40.0f), i);
      a->groupId = i % ArcherCoreUpgrade::kGroups;
      units.push_back(a);
    }
    return units;
  }

  // Reads the log line by line as JSON and keeps the matching events in the order they were
  // written. A log that does not exist yet gives an empty list.
  std::vector<Json> events(const std::string& name) const {
    std::vector<Json> out;
    std::ifstream in(world.dataDir() / "analytics.jsonl");
    for (std::string l; std::getline(in, l);) {
      Json e = Json::parse(l);
      if (e["event"] == name) out.push_back(e);
    }
    return out;
  }

  // The order of these three matters: battle is built on world and defenders on battle, and
  // members are constructed in the order declared and destroyed in reverse.
  test::TestWorld world;
  test::BattleFixture battle{world};
  test::DefenderFixture defenders{battle};
};

TEST_F(LineUpgradeTest, PricesRiseByTheStepAndTheLevelLabelStartsAtOne) {
  WarriorsCoreUpgrade* l = warriorLine(0, warriors(3), 3);
  EXPECT_EQ(l->levelDisplayText->text, "Level 1");
  EXPECT_EQ(l->priceDisplayText[0]->text, "100");
  setGold(100000);
  int spent = 0;
  for (int bought = 0; bought < 10; ++bought) {
    const int price = l->GetCurrentPrice();
    EXPECT_EQ(price, 100 * (bought + 1));
    l->Upgrade("Sword_Line");
    spent += price;
    EXPECT_EQ(Wallet::StoredMoney(), 100000 - spent);
    EXPECT_EQ(l->levelDisplayText->text, "Level " + std::to_string(bought + 2));
  }
  EXPECT_EQ(spent, 100 + 200 + 300 + 400 + 500 + 600 + 700 + 800 + 900 + 1000);
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevel0"), 10);
  EXPECT_EQ(l->priceDisplayText[1]->text, "1100");
}

TEST_F(LineUpgradeTest, ExactlyThePriceBuysAndOneGoldLessOffersTheVideo) {
  WarriorsCoreUpgrade* l = warriorLine(1, warriors(3, 1), 3);
  setGold(99);
  EXPECT_TRUE(l->adsBlockImage->activeSelf());
  EXPECT_FALSE(l->priceWrapper->activeSelf());
  EXPECT_EQ(l->button->sprite, l->buttonSprite[1]);
  l->Upgrade("Spear_Line");
  EXPECT_EQ(l->currentLevel, 0) << "too little gold buys nothing";
  EXPECT_EQ(Wallet::StoredMoney(), 99);

  setGold(100);
  EXPECT_FALSE(l->adsBlockImage->activeSelf());
  EXPECT_TRUE(l->priceWrapper->activeSelf());
  EXPECT_EQ(l->button->sprite, l->buttonSprite[0]);
  l->Upgrade("Spear_Line");
  EXPECT_EQ(l->currentLevel, 1);
  EXPECT_EQ(Wallet::StoredMoney(), 0);
  // The next one costs 200: the offer is back.
  EXPECT_TRUE(l->adsBlockImage->activeSelf());
}

TEST_F(LineUpgradeTest, APurchaseReportsTheLevelItReachesAndAVideoGrantCostsAndReportsNothing) {
  WarriorsCoreUpgrade* l = warriorLine(0, warriors(3), 3);
  setGold(1000);
  l->Upgrade("Sword_Line");
  // The paid step takes 100 of the 1000 gold and this one takes none, so 900 remain at level 2
  // with a single report.
  l->UseUpgrade();
  EXPECT_EQ(l->currentLevel, 2);
  EXPECT_EQ(Wallet::StoredMoney(), 900);
  const std::vector<Json> upgrades = events("Upgrade");
  ASSERT_EQ(upgrades.size(), 1u);
  EXPECT_EQ(upgrades[0]["params"], (Json{{"Sword_Line", "1"}}));
}

struct GroupCase {
  const char* name;
  bool archers;
  int units;
  std::vector<int> order;  // groups raised by the first upgrades
};

// Adds a parameter to the shared fixture through WithParamInterface, which leaves the plain TEST_F
// cases of LineUpgradeTest without one.
class LineGroupTest : public LineUpgradeTest, public ::testing::WithParamInterface<GroupCase> {};

// The equipment levels the upgrades gave, per group.
TEST_P(LineGroupTest, AFreshLineRaisesItsGroupsInTurnFromGroupOneAndSavesThePass) {
  const GroupCase& c = GetParam();
  std::function<std::vector<int>()> levels;
  LineUpgrade* l = nullptr;
  if (c.archers) {
    const std::vector<ArcherAttack*> units = archers(c.units);
    l = archerLine(units, c.units);
    // The lambda holds its own copy of the pointers, since the local vector ends with this branch
    // while levels is called later.
    levels = [units] {
      std::vector<int> out;
      for (ArcherAttack* a : units) out.push_back(a->archerLevel);
      return out;
    };
  } else {
    const std::vector<WarriorAttack_1*> units = warriors(c.units);
    l = warriorLine(0, units, c.units);
    levels = [units] {
      std::vector<int> out;
      for (WarriorAttack_1* w : units) out.push_back(w->warrior_Level);
      return out;
    };
  }
  const int groups = static_cast<int>(c.order.size());
  const std::string id = std::to_string(l->id);
  for (int step = 0; step < groups; ++step) {
    const std::vector<int> before = levels();
    l->UseUpgrade();
    const std::vector<int> after = levels();
    const int raisedGroup = c.order[static_cast<std::size_t>(step)];
    for (int i = 0; i < c.units; ++i) {
      // Stands in for the unit's groupId, which holds as long as order lists as many groups as the
      // line's kGroups.
      const bool raised = i % groups == raisedGroup;
      EXPECT_EQ(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)] + (raised ? 1 : 0))
          << "upgrade " << step + 1 << ", unit " << i;
    }
    // The pass is complete once the last group has been raised; the next upgrade takes group 0.
    const bool passDone = raisedGroup == groups - 1 || raisedGroup == 0;
    // For three groups the upgrades raise 1, 2, 0. The saved counter, which names the next group,
    // reads 2, 0, 1 after them, and cycleCounter reads 0, 1, 1: it turns to 1 when group 2 closes
    // the pass and stays there.
    EXPECT_EQ(PlayerPrefs::GetInt("cycleCounter" + id), passDone ? 1 : 0) << "upgrade " << step + 1;
    EXPECT_EQ(PlayerPrefs::GetInt("counter" + id), (raisedGroup + 1) % groups) << "upgrade " << step + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, LineGroupTest,
                         ::testing::Values(GroupCase{"Warriors", false, 6, {1, 2, 0}},
                                           GroupCase{"Archers", true, 8, {1, 2, 3, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LineUpgradeTest, ALineStartsFromItsSavedGroup) {
  PlayerPrefs::SetInt("counter0", 2);
  const std::vector<WarriorAttack_1*> units = warriors(3);
  WarriorsCoreUpgrade* l = warriorLine(0, units, 3);
  l->UseUpgrade();
  EXPECT_EQ(units[2]->warrior_Level, 1);
  EXPECT_EQ(units[1]->warrior_Level, 0);
}

TEST_F(LineUpgradeTest, AFallenUnitOfTheRaisedGroupIsReequippedButStaysDown) {
  const std::vector<WarriorAttack_1*> units = warriors(3);
  WarriorsCoreUpgrade* l = warriorLine(0, units, 3);
  units[1]->TakeDamage(100000);
  units[2]->TakeDamage(100000);
  l->UseUpgrade();  // group 1
  EXPECT_TRUE(units[1]->isdead);
  EXPECT_EQ(units[1]->warrior_Level, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("warriorLevel1"), 1);
  EXPECT_TRUE(units[2]->isdead);
  EXPECT_EQ(units[0]->_health, 100.0f) << "another group keeps the row it had";
}

TEST_F(LineUpgradeTest, AnUpgradeBringsNoOneIntoASlotThatIsNotBought) {
  // Unit 1 is the lone member of group 1, the group a fresh line raises first, so the upgrade does
  // reach the unbought slot.
  PlayerPrefs::SetInt("warriorEnable1", 0);
  const std::vector<WarriorAttack_1*> units = warriors(3);
  WarriorsCoreUpgrade* l = warriorLine(0, units, 3);
  l->UseUpgrade();  // group 1
  EXPECT_FALSE(units[1]->reachEnabled());
  EXPECT_EQ(units[1]->_attack, 0);
  EXPECT_EQ(units[1]->warrior_Level, 1) << "its equipment keeps step with the group";
}

TEST_F(LineUpgradeTest, AnArcherUpgradeRestoresEveryBoughtArcher) {
  PlayerPrefs::SetInt("archerEnable3", 0);
  const std::vector<ArcherAttack*> units = archers(4);
  ArcherCoreUpgrade* l = archerLine(units, 4);
  // Unlike a warrior upgrade, which leaves the fallen down, one archer upgrade revives bought
  // archers of any group, not just those of the group it raises.
  for (ArcherAttack* a : units) a->isdead = true;
  l->UseUpgrade();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(units[static_cast<std::size_t>(i)]->isdead) << "archer " << i;
    EXPECT_EQ(units[static_cast<std::size_t>(i)]->_attack, 6) << "the second row";
  }
  EXPECT_TRUE(units[3]->isdead) << "a slot that is not bought";
}

TEST_F(LineUpgradeTest, TheRowInForceIsTheLineLevelCappedByTheUnitCount) {
  struct Case {
    int units;
    int level;
    int row;
  };
  // The row is the level held between 0 and the unit count less one. Three units at level 7 use
  // row 2, twelve at level 12 use row 11, and level -3 uses row 0. Twelve rows are supplied so
  // that the table itself never sets the limit.
  for (const Case c : {Case{3, 0, 0}, Case{3, 2, 2}, Case{3, 7, 2}, Case{12, 11, 11}, Case{12, 12, 11},
                       Case{12, 50, 11}, Case{3, -3, 0}}) {
    PlayerPrefs::SetInt("currentLevel1", c.level);
    const std::vector<WarriorAttack_1*> units = warriors(c.units, 1, 20);
    WarriorsCoreUpgrade* l = warriorLine(1, units, 12);
    EXPECT_EQ(l->rowIndex(), c.row) << c.units << " units at level " << c.level;
    for (WarriorAttack_1* u : units) {
      EXPECT_EQ(u->_health, 100.0f + 10.0f * static_cast<float>(c.row)) << "level " << c.level;
      EXPECT_EQ(u->_startAttack, 5 + c.row);
    }
    Destroy(l->gameObject());
    for (WarriorAttack_1* u : units) Destroy(u->gameObject());
    world.frames(1);
  }
}

TEST_F(LineUpgradeTest, TooFewRowsUseTheLastWithAWarning) {
  test::LogCapture log;
  PlayerPrefs::SetInt("currentLevel0", 3);
  const std::vector<WarriorAttack_1*> units = warriors(4);
  WarriorsCoreUpgrade* l = warriorLine(0, units, 2);
  // Four units at level 3 would allow row 3, but with two rows the last is index 1, whose attack
  // is 5 + 1 = 6.
  EXPECT_EQ(l->rowIndex(), 1);
  EXPECT_EQ(units[0]->_attack, 6);
  EXPECT_TRUE(log.contains("stat rows"));
}

TEST_F(LineUpgradeTest, ALevelStartedInPlaceBringsBackTheBoughtUnitsAndLocksTheFillRowButton) {
  PlayerPrefs::SetInt("warriorEnable2", 0);
  const std::vector<WarriorAttack_1*> units = warriors(3);
  WarriorsCoreUpgrade* l = warriorLine(0, units, 3);
  units[0]->TakeDamage(100000);
  world.frames(2);
  EXPECT_TRUE(l->CheckDeath);
  EXPECT_TRUE(l->addWarriorBtn->interactable);
  // Starts a level in the running scene, with the same line and unit objects, so the reset has to
  // come from this call and not from a reload.
  battle.director().startCreateEnemy();
  EXPECT_FALSE(units[0]->isdead);
  EXPECT_EQ(units[0]->_health, 100.0f);
  EXPECT_FALSE(l->CheckDeath);
  EXPECT_FALSE(l->addWarriorBtn->interactable);
  EXPECT_FALSE(units[2]->reachEnabled());
  EXPECT_EQ(units[2]->_attack, 0);
}

TEST_F(LineUpgradeTest, TheSingleHealBringsBackOnlyTheFirstFallenUnitWithEquipment) {
  PlayerPrefs::SetInt("warriorLevel0", 0);
  for (int id = 1; id < 5; ++id) PlayerPrefs::SetInt("warriorLevel" + std::to_string(id), 1);
  const std::vector<WarriorAttack_1*> units = warriors(5);
  WarriorsCoreUpgrade* l = warriorLine(0, units, 5);
  // Unit 1 stays up, and unit 0 is skipped for its equipment level of 0, so the heals reach unit 2
  // and then unit 3, one per call. The argument false heals no one.
  for (int i : {0, 2, 3, 4}) units[static_cast<std::size_t>(i)]->TakeDamage(100000);
  l->HealSingleWarrior(false);
  EXPECT_TRUE(units[2]->isdead);
  l->HealSingleWarrior(true);
  EXPECT_TRUE(units[0]->isdead) << "no equipment yet";
  EXPECT_FALSE(units[2]->isdead);
  EXPECT_TRUE(units[3]->isdead);
  EXPECT_TRUE(units[4]->isdead);
  l->HealSingleWarrior(true);
  EXPECT_FALSE(units[3]->isdead);
  EXPECT_TRUE(units[4]->isdead);
}

TEST_F(LineUpgradeTest, TheFillRowButtonServesALineOfAtMost32Standing) {
  const std::vector<WarriorAttack_1*> units = warriors(40);
  WarriorsCoreUpgrade* l = warriorLine(0, units, 40);
  // The count is of units still up: 40 less 7 is 33, one too many, and the eighth fall brings it
  // to 32.
  for (int i = 0; i < 7; ++i) units[static_cast<std::size_t>(i)]->TakeDamage(100000);
  EXPECT_FALSE(l->checkDeath()) << "33 standing";
  units[7]->TakeDamage(100000);
  EXPECT_TRUE(l->checkDeath()) << "32 standing";
  EXPECT_TRUE(l->CheckDeath);
}

TEST_F(LineUpgradeTest, AFillRowBringsBackTheGroupOfTheFirstFallenUnitForItsPrice) {
  const std::vector<WarriorAttack_1*> units = warriors(6);
  WarriorsCoreUpgrade* l = warriorLine(0, units, 6);
  // Units 1 and 4 share group 1 and unit 2 is in group 2, so one press revives the first two and
  // leaves the third down.
  for (int i : {4, 1, 2}) units[static_cast<std::size_t>(i)]->TakeDamage(100000);
  EXPECT_TRUE(l->CheckDeath) << "a fallen unit unlocks the button";
  setGold(150);
  l->singleRowBtn("Sword");
  EXPECT_EQ(Wallet::StoredMoney(), 50);
  EXPECT_EQ(l->upgradeID, 1);
  EXPECT_FALSE(units[1]->isdead);
  EXPECT_FALSE(units[4]->isdead);
  EXPECT_TRUE(units[2]->isdead) << "another group";
  EXPECT_EQ(PlayerPrefs::GetInt("Tutorial"), 1) << "the fill-row press puts the hints away";
  const std::vector<Json> fills = events("Upgrade");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0]["params"], (Json{{"FillRow_Type", "Sword"}}));

  l->singleRowBtn("Sword");
  EXPECT_EQ(Wallet::StoredMoney(), 50) << "100 gold is not there";
  EXPECT_TRUE(units[2]->isdead);
}

TEST_F(LineUpgradeTest, AFillRowWithNobodyDownCostsNothingAndItsButtonIsLocked) {
  const std::vector<WarriorAttack_1*> units = warriors(3);
  WarriorsCoreUpgrade* l = warriorLine(0, units, 3);
  units[0]->TakeDamage(100000);
  setGold(500);
  l->singleRowBtn("Sword");
  EXPECT_EQ(Wallet::StoredMoney(), 400);
  world.frames(2);
  // CheckDeath depends on how many stand, and three is within 32, so it stays true. The button
  // also needs someone to be down, which locks it here.
  EXPECT_TRUE(l->CheckDeath);
  EXPECT_FALSE(l->addWarriorBtn->interactable) << "everyone stands again";
  l->singleRowBtn("Sword");
  EXPECT_EQ(Wallet::StoredMoney(), 400);
  EXPECT_EQ(events("Upgrade").size(), 1u);
}

}  // namespace
}  // namespace rp
