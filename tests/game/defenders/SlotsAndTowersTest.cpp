/*
 * Drives the tower sites, the three kinds of tower and the warrior pop-up through the calls their
 * menus make. A purchase first selects a site and then a kind, pays from the stored gold, marks
 * the site busy and switches on that kind's model, whose own component then works as frames pass.
 * Gold lives in the player preferences, so the tests set it there and read it back through the
 * wallet. Timed effects are checked just before and just after they fall due.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/defenders/AddWarriors.h"
#include "game/defenders/Tower.h"
#include "game/defenders/TowerArrows.h"
#include "game/defenders/TowerWrapper.h"
#include "game/spells/ButtonInfo.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "tests/game/DefenderFixture.h"

namespace rp {
namespace {

// These numbers index both a site's models and the price list, so the order in which the fixture
// fills those two must match them.
constexpr int kHealing = 0;
constexpr int kArrows = 1;
constexpr int kGold = 2;

// Four sites with their three towers each, the kinds' prices 400, 600 and 250, and the two menus.
class SlotsAndTowersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    battle.build({test::BattleFixture::Level{1, 0, 1}});
    GameObject* root = GameObject::Create("Towers");
    // Kept inactive while it is wired up, so that the components wake with their lists already
    // filled.
    root->SetActive(false);
    wrapper = root->AddComponent<TowerWrapper>();
    for (int site = 0; site < TowerWrapper::kSites; ++site) {
      GameObject* o = GameObject::Create("Site" + std::to_string(site), root->transform());
      // Sites stand 10 apart along z, with site 0 at the origin, so positions in the arrow test
      // are also distances from site 0.
      o->transform()->setPosition(Vector3(0.0f, 0.0f, 10.0f * static_cast<float>(site)));
      auto* tower = o->AddComponent<Tower>();
      tower->pickUpParticle = GameObject::Create("Marker", o->transform());
      for (int kind = 0; kind < 3; ++kind) {
        GameObject* model = GameObject::Create("Kind" + std::to_string(kind), o->transform());
        model->SetActive(false);
        tower->towerSpells.emplace_back(model);
      }
      wrapper->towers.emplace_back(tower);
    }
    // In the order of the kind constants: healing 400, arrows 600, gold 250.
    for (int price : {400, 600, 250}) {
      auto* info = GameObject::Create("Price", root->transform())->AddComponent<ButtonInfo>();
      info->price = price;
      wrapper->_towerButtonInfo.emplace_back(info);
    }
    // Entry 0 is the build menu and entry 1 the remove menu. The loop takes references so that the
    // wrapper's own entries are filled.
    for (Ref<GameObject>& menu : wrapper->_mainTowerButtonsWrapper)
      menu = GameObject::Create("Menu", root->transform());
    root->SetActive(true);
    world.frames(1);
  }

  static void setGold(float gold) { PlayerPrefs::SetFloat(keys::kMoney, gold); }
  // Bought through the site's menu; the tower's first frame follows.
  void build(int site, int kind) {
    // Opening the menu is what selects the site; the purchase call that follows names only the
    // kind.
    wrapper->ActivateTowerButtonsWrapper(site);
    wrapper->ActivateTower(kind);
    world.frames(1);
  }
  Tower& tower(int site) { return *wrapper->towers[static_cast<std::size_t>(site)]; }

  test::TestWorld world;
  test::BattleFixture battle{world};
  test::DefenderFixture defenders{battle};
  TowerWrapper* wrapper = nullptr;
};

TEST_F(SlotsAndTowersTest, AFreeSiteOpensTheBuildMenuAndABuiltOneTheRemoveMenu) {
  setGold(1000);
  wrapper->ActivateTowerButtonsWrapper(1);
  EXPECT_TRUE(wrapper->_mainTowerButtonsWrapper[0]->activeSelf());
  EXPECT_FALSE(wrapper->_mainTowerButtonsWrapper[1]->activeSelf());
  wrapper->ActivateTower(kArrows);
  EXPECT_FALSE(wrapper->_mainTowerButtonsWrapper[0]->activeSelf()) << "building closes the menu";
  EXPECT_EQ(wrapper->towersBusy[1], 1);
  EXPECT_TRUE(tower(1).towerSpells[kArrows]->activeSelf());
  EXPECT_FALSE(tower(1).pickUpParticle->activeSelf());
  // The same call as before now opens the other menu, because the site is marked busy.
  wrapper->ActivateTowerButtonsWrapper(1);
  EXPECT_FALSE(wrapper->_mainTowerButtonsWrapper[0]->activeSelf());
  EXPECT_TRUE(wrapper->_mainTowerButtonsWrapper[1]->activeSelf());
}

TEST_F(SlotsAndTowersTest, BuildingWithTooLittleGoldDoesNothing) {
  // One short of the arrow tower's 600, to pin the edge of the price check.
  setGold(599);
  build(0, kArrows);
  EXPECT_EQ(Wallet::StoredMoney(), 599);
  EXPECT_EQ(wrapper->towersBusy[0], 0);
  EXPECT_FALSE(tower(0).isActive);
  EXPECT_TRUE(wrapper->_mainTowerButtonsWrapper[0]->activeSelf()) << "the menu stays open";
}

TEST_F(SlotsAndTowersTest, RemovingATowerReturnsNoGoldAndAnotherKindOnTheSiteCostsItsFullPrice) {
  setGold(1000);
  build(2, kGold);
  // 1000 - 250 + 20 leaves 770, and the healing tower bought later brings that to 370. Removal in
  // between must not change it.
  const int afterBuild = Wallet::StoredMoney();
  EXPECT_EQ(afterBuild, 1000 - 250 + 20) << "a gold tower pays as soon as it stands";
  wrapper->ActivateTowerButtonsWrapper(2);
  wrapper->DeleteTower();
  EXPECT_EQ(Wallet::StoredMoney(), afterBuild);
  EXPECT_EQ(wrapper->towersBusy[2], 0);
  EXPECT_TRUE(tower(2).pickUpParticle->activeSelf());
  for (const Ref<GameObject>& model : tower(2).towerSpells) EXPECT_FALSE(model->activeSelf());
  EXPECT_FALSE(tower(2).isActive);
  build(2, kHealing);
  EXPECT_EQ(Wallet::StoredMoney(), afterBuild - 400);
  EXPECT_TRUE(tower(2).towerSpells[kHealing]->activeSelf());
}

TEST_F(SlotsAndTowersTest, AGoldTowerPays20AtOnceThenEveryFiveSecondsWhileTheCastleStands) {
  // Exactly the price: the purchase empties the purse, so the 20 seen next is the tower's first
  // payment alone.
  setGold(250);
  build(0, kGold);
  EXPECT_EQ(Wallet::StoredMoney(), 20);
  // Together with the next step this brackets the five-second mark, at 4.9 s and 5.1 s.
  world.advance(4.9);
  EXPECT_EQ(Wallet::StoredMoney(), 20);
  world.advance(0.2);
  EXPECT_EQ(Wallet::StoredMoney(), 40);
  MainBuild::Isdead = true;
  world.advance(7.0);
  EXPECT_EQ(Wallet::StoredMoney(), 40) << "a fallen castle earns nothing";
  // The flag is static and would outlive this test, so it has to be put back. The payment that was
  // held up then arrives on the next frame, and just once, although 7 s went by.
  MainBuild::Isdead = false;
  world.frames(1);
  EXPECT_EQ(Wallet::StoredMoney(), 60) << "the timer ran down meanwhile";
}

TEST_F(SlotsAndTowersTest, AHealingTowerBringsBackTwoWarriorsAndAnArcherEverySixSeconds) {
  std::vector<WarriorAttack_1*> sword;
  std::vector<WarriorAttack_1*> spear;
  // Sword units take ids 0 to 3 and spear units 10 to 13. Their levels are saved before the units
  // are made because a warrior loads its level at creation.
  for (int i = 0; i < 4; ++i) {
    PlayerPrefs::SetInt("warriorLevel" + std::to_string(i), 1);
    PlayerPrefs::SetInt("warriorLevel" + std::to_string(10 + i), 1);
    sword.push_back(defenders.warrior(0, Vector3(2.0f * static_cast<float>(i), 0.0f, -30.0f), i));
    spear.push_back(defenders.warrior(1, Vector3(2.0f * static_cast<float>(i), 0.0f, -40.0f), 10 + i));
  }
  PlayerPrefs::SetInt("archerLevel0", 1);
  ArcherAttack* archer = defenders.archer(Vector3(0.0f, 0.0f, -50.0f), 0);
  auto line = [](int id, const std::vector<WarriorAttack_1*>& units) {
    GameObject* o = GameObject::Create("Line");
    // Inactive until the id, level table and units are in place, so the line does not wake half
    // filled.
    o->SetActive(false);
    auto* l = o->AddComponent<WarriorsCoreUpgrade>();
    l->id = id;
    l->_warriorLevel = {{100, 5, 1.0f}};
    for (WarriorAttack_1* u : units) l->_warriors.emplace_back(u);
    o->SetActive(true);
    return l;
  };
  // The scene's towers find the lines when they start; these were built before them.
  tower(3)._warriorCoreUpgrades = {line(0, sword), line(1, spear)};
  GameObject* a = GameObject::Create("Archers");
  a->SetActive(false);
  auto* archers = a->AddComponent<ArcherCoreUpgrade>();
  archers->_warriorLevel = {{100, 5, 1.0f}};
  archers->_archers.emplace_back(archer);
  a->SetActive(true);
  tower(3)._archerCoreUpgrades = archers;
  world.frames(1);
  // Far more than any unit's health, so both rows are down before the tower is bought.
  for (WarriorAttack_1* w : sword) w->TakeDamage(100000);
  for (WarriorAttack_1* w : spear) w->TakeDamage(100000);
  archer->isdead = true;

  // Counts both rows afresh on each call, since it captures them by reference.
  const auto standing = [&] {
    int n = 0;
    for (const auto* row : {&sword, &spear})
      for (WarriorAttack_1* w : *row) n += w->isdead ? 0 : 1;
    return n;
  };
  setGold(400);
  build(3, kHealing);
  EXPECT_EQ(standing(), 2);
  EXPECT_FALSE(archer->isdead);
  // Each line brings back its first fallen unit first.
  for (const auto* row : {&sword, &spear}) {
    // Set at the first fallen unit in the row; a standing unit after that breaks the order. Up,
    // down, down, down passes, while down, up fails.
    bool gap = false;
    for (WarriorAttack_1* w : *row) {
      if (w->isdead) gap = true;
      EXPECT_FALSE(gap && !w->isdead) << "a later unit came back before an earlier one";
    }
  }
  // The first revival came with the purchase, one unit per line. 5.8 s later the next is not yet
  // due; at 6.1 s it has happened and four stand.
  world.advance(5.8);
  EXPECT_EQ(standing(), 2);
  world.advance(0.3);
  EXPECT_EQ(standing(), 4);
}

TEST_F(SlotsAndTowersTest, TheArrowTowerShootsTheNearestAttackerInRangeOnlyWhileItStands) {
  GameObject* arrow = defenders.projectile("TowerArrow", 0.35f);
  // Each site's arrow model gets a shooter, but the models are inactive until bought, so nothing
  // may fly at first.
  for (int site = 0; site < TowerWrapper::kSites; ++site) {
    auto* shooter = tower(site).towerSpells[kArrows]->AddComponent<TowerArrows>();
    shooter->projectiles = arrow;
    shooter->range = 15.0f;
    shooter->damage = 30;
  }
  // With a range of 15 from site 0, this enemy at 20 is out of reach and the one at 8 is within
  // it.
  Enemy* far = defenders.enemy(Vector3(20.0f, 0.0f, 0.0f));
  Enemy* near = defenders.enemy(Vector3(8.0f, 0.0f, 0.0f));
  world.frames(2);
  EXPECT_TRUE(defenders.flying().empty()) << "nothing is built";
  setGold(600);
  build(0, kArrows);
  ASSERT_EQ(defenders.flying().size(), 1u);
  EXPECT_EQ(defenders.flying()[0]->_target.get(), near->gameObject());
  EXPECT_EQ(defenders.flying()[0]->attackDamage, 30);
  near->TakeDamage(100000, 0);
  // Long enough for the first arrow to be gone and for any new shot to show, with the remaining
  // enemy still at 20.
  world.advance(1.5);
  EXPECT_TRUE(defenders.flying().empty()) << "the other enemy stands out of range";
  far->transform()->setPosition(Vector3(12.0f, 0.0f, 0.0f));
  // One full search interval and a little more, so that at least one search sees the enemy at its
  // new distance of 12.
  world.advance(TowerArrows::kSearchInterval + 0.05);
  ASSERT_EQ(defenders.flying().size(), 1u);
  EXPECT_EQ(defenders.flying()[0]->_target.get(), far->gameObject());
}

// The pop-ups count a line's upgrades in a level up to five; the extra button follows the open line.
TEST_F(SlotsAndTowersTest, TheLinePopUpCountsFiveUpgradesPerLineAndKeepsItsExtraButtonOffAfterThem) {
  GameObject* o = GameObject::Create("AddWarriors");
  auto* popUp = o->AddComponent<AddWarriors>();
  popUp->_mainWarriorButtonsWrapper = GameObject::Create("PopUp");
  popUp->adsButton = GameObject::Create("Extra")->AddComponent<Button>();
  world.frames(1);
  popUp->ActivateWarriorButtonsWrapper(1);
  EXPECT_TRUE(popUp->_mainWarriorButtonsWrapper->activeSelf());
  for (int i = 0; i < 5; ++i) {
    // Checked before each upgrade, so the button must still work after none to four of them; the
    // fifth turns it off.
    EXPECT_TRUE(popUp->adsButton->interactable) << "after " << i << " upgrades";
    popUp->AddUnit(1);
  }
  EXPECT_EQ(popUp->lineCounter[1], 5);
  EXPECT_FALSE(popUp->adsButton->interactable);
  // A sixth upgrade still happens on the line; the pop-up's count stays.
  popUp->AddUnit(1);
  EXPECT_EQ(popUp->lineCounter[1], 5);
  EXPECT_FALSE(popUp->adsButton->interactable);
  // The count is kept per line, so switching to a line without upgrades must bring the button
  // back.
  popUp->ActivateWarriorButtonsWrapper(0);
  EXPECT_TRUE(popUp->adsButton->interactable) << "the sword line has had none";
  // No time has passed since the pop-up was first opened either, so the flag cannot be left over
  // from that opening.
  EXPECT_FALSE(popUp->isActive) << "not before its opening delay";
  world.advance(0.2);
  EXPECT_TRUE(popUp->isActive);
  popUp->DiactivateUI();
  EXPECT_FALSE(popUp->_mainWarriorButtonsWrapper->activeSelf());
}

}  // namespace
}  // namespace rp
