/*
 * Taps named controls of the loaded game scene and compares the outcome with what is on screen,
 * what is in the wallet and what PlayerPrefs has saved. Values stored before loadGame() are the
 * save the scene starts from, while gold set after startPlay() changes under a running scene. The
 * fixture's helpers look controls up by object name and measure their screen rectangles. The slot
 * test walks a table of units and prices, and a few free functions hide the difference between the
 * archer line and the two warrior lines.
 */
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/defenders/AddArchers.h"
#include "game/defenders/AddWarriors.h"
#include "game/defenders/ArcherAttack.h"
#include "game/defenders/TowerWrapper.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "tests/ui/ScreensFixture.h"

namespace rp {
namespace {

// The upgrade bar, the lines' pop-ups and the tower sites of the real game scene, pressed like a finger.
class UpgradeScreensTest : public test::ScreensTest {
 protected:
  void startPlay() {
    // Both values are stored ahead of loadGame(), so the scene already finds them when it starts.
    PlayerPrefs::SetInt(keys::kLevel, 3);  // past the first level's hints
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    loadGame();
    tap("PlayButton");
  }
  // sword() and spear() pick by position, so they hold only while FindObjectsOfType returns the
  // sword line first and the spear line second. Neither checks the length of the list, so the
  // scene has to be loaded first.
  WarriorsCoreUpgrade& sword() { return *lines()[0]; }
  WarriorsCoreUpgrade& spear() { return *lines()[1]; }
  static std::vector<WarriorsCoreUpgrade*> lines() { return FindObjectsOfType<WarriorsCoreUpgrade>(); }
  static TowerWrapper& towers() { return *FindObjectOfType<TowerWrapper>(); }

  // Returns the first object with a UiRect that bears the name, or null. The search includes
  // inactive objects, which lets a test tell a hidden control's state and reach its components.
  static GameObject* object(const std::string& name) {
    for (UiRect* r : FindObjectsOfType<UiRect>(true))
      if (r->gameObject()->name() == name) return r->gameObject();
    return nullptr;
  }
  // A name that matches nothing reads as not visible, just like a hidden object. An object that is
  // active itself still counts as hidden when a parent is switched off.
  static bool visible(const std::string& name) {
    GameObject* o = object(name);
    return o != nullptr && o->activeInHierarchy();
  }
  // A missing object yields a default rectangle, so callers that compare positions should first
  // know that the control is there.
  static Rectangle rectOf(const std::string& name) {
    GameObject* o = object(name);
    return o != nullptr ? o->GetComponent<UiRect>()->screenRect() : Rectangle{};
  }
  // A press on a stretch of the field where nothing of the screen stands.
  void tapField() {
    // The point is taken as a share of the display, so it follows the resolution: at 1920 by 1080
    // it is (192, 648).
    const Display& display = world.engine().system<Display>();
    const float x = static_cast<float>(display.width()) * 0.1f;
    const float y = static_cast<float>(display.height()) * 0.6f;
    // A fatal assertion in a helper leaves only the helper. The press is then not sent, but the
    // calling test goes on with the failure recorded.
    ASSERT_FALSE(world.engine().system<EventSystem>().isScreenPointOverControl({x, y}))
        << "the press would land on a control";
    Input& input = world.engine().system<Input>();
    // Press and release are both queued before a frame runs, and the three frames after them give
    // the scene time to react.
    input.injectPointer(TouchPhase::Began, x, y);
    input.injectPointer(TouchPhase::Ended, x, y);
    world.frames(3);
  }
  // Reference units per pixel of the screen's height.
  float referenceUnits() { return 1080.0f / static_cast<float>(world.engine().system<Display>().height()); }
  // The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
  // 10 and 10 to 20 give 10 < 10, which is false.
  static bool overlap(const Rectangle& a, const Rectangle& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }
  void expectApart(const std::vector<std::string>& names) {
    // The inner loop starts after i, so each pair is compared once; five names make ten pairs.
    // Visibility is asserted first because a missing control would bring a default rectangle into
    // the comparison.
    for (std::size_t i = 0; i < names.size(); ++i) {
      ASSERT_TRUE(visible(names[i])) << names[i];
      for (std::size_t j = i + 1; j < names.size(); ++j)
        EXPECT_FALSE(overlap(rectOf(names[i]), rectOf(names[j]))) << names[i] << " and " << names[j];
    }
  }
};

TEST_F(UpgradeScreensTest, TheBarBuysALineUpgradeFromTheMenu) {
  loadGame();
  const int gold = Wallet::StoredMoney();
  EXPECT_EQ(sword().levelDisplayText->text, "Level 1");
  EXPECT_EQ(sword().priceDisplayText[0]->text, "250");
  tap("SwordUpgradeButton");
  // The stored level counts from zero and the label from one, so a stored 1 is shown as "Level 2".
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevel0"), 1);
  EXPECT_EQ(Wallet::StoredMoney(), gold - 250);
  EXPECT_EQ(sword().levelDisplayText->text, "Level 2");
  EXPECT_EQ(sword().priceDisplayText[0]->text, "500");
  tap("ArcherUpgradeButton");
  EXPECT_EQ(PlayerPrefs::GetInt("archercurrentLevel"), 1);
  // One event for the sword purchase and one for the archer purchase.
  EXPECT_EQ(events("Upgrade").size(), 2u);
}

TEST_F(UpgradeScreensTest, AButtonTheGoldCannotPayOffersItsUpgradeForAVideo) {
  PlayerPrefs::SetInt(keys::kFirstStart, 1);
  // One gold less than the 250 that the first sword upgrade costs in the test above.
  PlayerPrefs::SetFloat(keys::kMoney, 249.0f);
  loadGame();
  EXPECT_TRUE(visible("SpearUpgradeVideo"));
  EXPECT_FALSE(spear().priceWrapper->activeSelf());
  EXPECT_EQ(spear().button->sprite, spear().buttonSprite[1]);
  tap("SpearUpgradeVideo");
  settle();
  EXPECT_TRUE(shown(hud().AdsWindowsUI));
  EXPECT_EQ(hud()._upgradeAdDisplayText->text, "Upgrade the spear line\nto level 2");
  // Opening the offer takes no gold; the video would be the payment.
  EXPECT_EQ(Wallet::StoredMoney(), 249);
}

TEST_F(UpgradeScreensTest, ALinesButtonOpensItsPopUpThereAndATouchOnTheFieldClosesIt) {
  startPlay();
  tap("SwordLineButton");
  ASSERT_TRUE(visible("WarriorPopUp"));
  EXPECT_TRUE(visible("SwordContent"));
  EXPECT_FALSE(visible("SpearContent"));
  const Rectangle popUp = rectOf("WarriorPopUp");
  const Rectangle button = rectOf("SwordLineButton");
  // Larger y is higher on the screen here, so the pop-up's lower edge must reach the button's
  // upper edge, with one pixel allowed for rounding. Sideways the button's centre need only lie
  // somewhere within the pop-up's width.
  EXPECT_GE(popUp.yMin(), button.yMax() - 1.0f) << "it opens over the line's button";
  EXPECT_LT(popUp.xMin(), button.center().x);
  EXPECT_GT(popUp.xMax(), button.center().x);
  tap("SpearLineButton");
  EXPECT_TRUE(visible("SpearContent"));
  EXPECT_FALSE(visible("SwordContent"));
  world.advance(0.3);
  tapField();
  EXPECT_FALSE(visible("WarriorPopUp"));
}

TEST_F(UpgradeScreensTest, UntilTheTutorialIsOverATouchOnTheFieldLeavesThePopUpOpen) {
  // This is the opposite of the 1 that startPlay() stores, which is why the test loads the scene
  // itself.
  PlayerPrefs::DeleteKey(keys::kTutorialUI);
  loadGame();
  // The tutorial's steps up to the line's pop-up.
  for (const char* control : {"PlayButton", "SpellBookButton", "SpellHealButton", "SwordLineButton"}) {
    tap(control);
    settle();
  }
  tapField();
  EXPECT_TRUE(visible("WarriorPopUp"));
  tap("SwordPopUpUpgradeButton");
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevel0"), 1);
  EXPECT_TRUE(visible("WarriorPopUp")) << "a purchase leaves it open for the next";
}

TEST_F(UpgradeScreensTest, TheExtraButtonOffersTheOpenLinesVideoForItsFirstFiveUpgrades) {
  startPlay();
  // Gold is set far above the prices, so the level alone decides when the video button goes dead.
  PlayerPrefs::SetFloat(keys::kMoney, 100000.0f);
  tap("SpearLineButton");
  for (int i = 0; i < 5; ++i) tap("SpearPopUpUpgradeButton");
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevel1"), 5);
  EXPECT_FALSE(object("WarriorPopUpVideoButton")->GetComponent<Button>()->interactable);
  // The two lines share one video button. With the spear line at level 5 it is disabled, and
  // switching to the sword line, still without upgrades, must make it work again and offer that
  // line's upgrade.
  tap("SwordLineButton");
  tap("WarriorPopUpVideoButton");
  settle();
  EXPECT_TRUE(shown(hud().AdsWindowsUI));
  EXPECT_EQ(hud().boostLevelName, "upgrade_sword");
}

// A line's empty slots as defenders.json sells them: the unit and its price, in order.
struct SlotLine {
  const char* name;
  // 0 is the sword line, 1 the spear line and 2 the archers. The number also indexes slotButtons,
  // and the helpers below branch on 2.
  int lineId;
  // Combined with a unit id by keys::Key. Sword and spear share the same key name, so their unit
  // ids must not collide: the sword slots use 0, 1, 7 and 8, the spear slots 9, 10, 11, 15, 16 and
  // 17.
  const char* enableKey;
  std::vector<std::pair<int, int>> slots;
};

// A fallen unit `id` of the line, healed the way the healing shrine does it.
void FellAndHealed(const SlotLine& line, int id) {
  // Archers have a component type and a core upgrade of their own, while both warrior lines share
  // one type and are told apart by Line(). Setting isdead directly bypasses TakeDamage, so the
  // check rests on the healing alone.
  if (line.lineId == 2) {
    for (ArcherAttack* a : FindObjectsOfType<ArcherAttack>())
      if (a->id == id) a->isdead = true;
    FindObjectOfType<ArcherCoreUpgrade>()->HealSingleArcher(true);
    return;
  }
  for (WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>())
    if (w->id == id) w->isdead = true;
  WarriorsCoreUpgrade::Line(line.lineId)->HealSingleWarrior(true);
}

// Whether unit `id` of the line stands on the field, bought and alive.
bool Standing(const SlotLine& line, int id) {
  // The first unit with the id decides the answer, and an id that no unit carries counts as not
  // standing.
  if (line.lineId == 2) {
    for (ArcherAttack* a : FindObjectsOfType<ArcherAttack>())
      if (a->id == id) return a->archerEnable > 0 && !a->isdead;
    return false;
  }
  for (WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>())
    if (w->id == id) return w->warriorEnable > 0 && !w->isdead;
  return false;
}

// Sword and spear share the warriors' pop-up and the archers have another. Both come back as the
// common base, so the test reads their slot buttons the same way.
LinePopUp& PopUpOf(const SlotLine& line) {
  if (line.lineId == 2) return *FindObjectOfType<AddArchers>();
  return *FindObjectOfType<AddWarriors>();
}

TEST_F(UpgradeScreensTest, EachLineSellsItsEmptySlotsInOrderAtRisingPricesUntilTheRowIsFull) {
  const std::vector<SlotLine> lines = {
      {"Sword", 0, keys::kWarriorEnable, {{1, 500}, {7, 800}, {0, 1200}, {8, 1700}}},
      {"Spear",
       1,
       keys::kWarriorEnable,
       {{11, 400}, {15, 600}, {10, 900}, {16, 1300}, {9, 1800}, {17, 2400}}},
      {"Archer", 2, keys::kArcherEnable, {{2, 400}, {5, 600}, {1, 900}, {6, 1300}, {0, 1800}, {7, 2400}}}};
  startPlay();
  // Enough for the whole table, which costs 4200 for the swords and 7400 each for spears and
  // archers, 19000 together.
  PlayerPrefs::SetFloat(keys::kMoney, 100000.0f);
  for (const SlotLine& line : lines) {
    SCOPED_TRACE(line.name);
    const std::string name = line.name;
    tap(name + "LineButton");
    // The reference is kept across the purchases, so the caption and price read in each round are
    // those the previous purchase left behind.
    const LinePopUp::SlotButton& button = PopUpOf(line).slotButtons[static_cast<std::size_t>(line.lineId)];
    for (const auto& [unit, price] : line.slots) {
      EXPECT_FALSE(Standing(line, unit)) << unit;
      EXPECT_EQ(button.caption->text, "Add a unit");
      EXPECT_EQ(button.price->text, std::to_string(price));
      // Read anew for each slot, so the difference is that slot's own price and not a running
      // total.
      const int gold = Wallet::StoredMoney();
      tap(name + "AddUnitButton");
      EXPECT_EQ(Wallet::StoredMoney(), gold - price);
      EXPECT_EQ(PlayerPrefs::GetInt(keys::Key(line.enableKey, unit)), 1) << unit;
      EXPECT_TRUE(Standing(line, unit)) << unit;
      // A bought unit must also be known to its line's healing, not merely be switched on, so it
      // is felled and raised again.
      FellAndHealed(line, unit);
      EXPECT_TRUE(Standing(line, unit)) << unit << " is brought back by the healing shrine";
    }
    EXPECT_EQ(button.caption->text, "Row full");
    EXPECT_FALSE(button.priceRow->activeSelf());
    EXPECT_FALSE(object(name + "AddUnitButton")->GetComponent<Button>()->interactable);
  }
  // Four sword, six spear and six archer slots.
  EXPECT_EQ(events("Upgrade").size(), 16u) << "every slot is reported";
  // Bought for good: the next level starts with them.
  loadGame();
  tap("PlayButton");
  for (const SlotLine& line : lines)
    for (const auto& [unit, price] : line.slots)
      EXPECT_TRUE(Standing(line, unit)) << line.name << " " << unit;
}

TEST_F(UpgradeScreensTest, ASlotTheGoldCannotPayStaysForSale) {
  startPlay();
  // One gold short of the first sword slot, which is unit 1 at 500.
  PlayerPrefs::SetFloat(keys::kMoney, 499.0f);
  tap("SwordLineButton");
  world.frames(2);
  EXPECT_FALSE(object("SwordAddUnitButton")->GetComponent<Button>()->interactable);
  // Calls the purchase directly, past the disabled button, to show that BuyUnit itself refuses
  // when the gold is short. The key must then be absent, not stored as 0.
  FindObjectOfType<AddWarriors>()->BuyUnit(0);
  EXPECT_EQ(Wallet::StoredMoney(), 499);
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::Key(keys::kWarriorEnable, 1)));
}

TEST_F(UpgradeScreensTest, ATowerIsBoughtAndRemovedThroughItsSiteForNoRefund) {
  startPlay();
  const int gold = Wallet::StoredMoney();
  tap("TowerSite1Button");
  EXPECT_TRUE(visible("TowerBuildMenu"));
  EXPECT_GT(rectOf("TowerBuildMenu").yMin(), rectOf("TowerSite1Button").yMin())
      << "the menu opens over its site";
  tap("TowerKind2Button");
  EXPECT_FALSE(visible("TowerBuildMenu"));
  // Index 1 belongs to TowerSite1Button. The entry is 1 while the tower stands and 0 again once it
  // is removed.
  EXPECT_EQ(towers().towersBusy[1], 1);
  EXPECT_EQ(Wallet::StoredMoney(), gold - 250 + 20);
  EXPECT_FALSE(object("TowerSite1Button")->transform()->Find("Build")->gameObject()->activeSelf())
      << "a built site shows no build badge";
  tap("TowerSite1Button");
  EXPECT_TRUE(visible("TowerRemoveMenu"));
  world.advance(0.3);
  tapField();
  EXPECT_FALSE(visible("TowerRemoveMenu")) << "a touch on the field closes it";
  tap("TowerSite1Button");
  tap("RemoveTowerButton");
  EXPECT_EQ(towers().towersBusy[1], 0);
  // The same sum as right after the building, so the removal neither pays nor costs anything.
  EXPECT_EQ(Wallet::StoredMoney(), gold - 250 + 20);
}

TEST_F(UpgradeScreensTest, TheFirstFallenSwordWarriorsHintOpensTheirPopUpAndPointsAtTheFillRowButton) {
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  loadGame();
  tap("PlayButton");
  tapSky();  // the catapult's hint
  WarriorAttack_1* fallen = nullptr;
  // Takes the first enabled warrior of row 0; slots not yet bought are passed over because their
  // warriorEnable is not above zero.
  for (WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>())
    if (w->row_ID == 0 && w->warriorEnable > 0 && fallen == nullptr) fallen = w;
  ASSERT_NE(fallen, nullptr);
  fallen->TakeDamage(1000000);
  world.frames(3);
  ASSERT_TRUE(menu().handObj1->activeSelf());
  EXPECT_TRUE(visible("SwordContent"));
  const Rectangle fill = rectOf("SwordFillRowButton");
  const Vector2 point =
      menu().handObj1->transform()->Find("Point")->gameObject()->GetComponent<UiRect>()->screenCenter();
  // The fingertip may be off by up to half the button's width from its centre, and by half its
  // height from its upper edge. For a button 40 high that is 20 above or below the edge.
  EXPECT_LT(std::abs(point.x - fill.center().x), fill.width * 0.5f) << "the hand points at the button";
  EXPECT_LT(std::abs(point.y - fill.yMax()), fill.height * 0.5f);
  const int gold = Wallet::StoredMoney();
  tap("SwordFillRowButton");
  EXPECT_FALSE(menu().handObj1->activeSelf());
  // Filling the row revives the same warrior object, and with one fallen it costs 100.
  EXPECT_FALSE(fallen->isdead);
  EXPECT_EQ(Wallet::StoredMoney(), gold - 100);
}

TEST_F(UpgradeScreensTest, TheUpgradeButtonsAreFingerSizedAndClearOfTheirNeighbours) {
  loadGame();
  const std::vector<std::string> bar = {"SwordUpgradeButton", "SpearUpgradeButton", "ArcherUpgradeButton"};
  // The height is converted to reference units first, so the limit of 100 means the same at any
  // resolution.
  for (const std::string& name : bar) EXPECT_GE(rectOf(name).height * referenceUnits(), 100.0f) << name;
  std::vector<std::string> menuScreen = bar;
  menuScreen.insert(menuScreen.end(), {"PlayButton", "Blood"});
  expectApart(menuScreen);

  tap("PlayButton");
  world.frames(2);
  // The upgrade bar stays on screen during play, so its three buttons are checked again beside the
  // eight controls of the field, 55 pairs in all.
  std::vector<std::string> field = bar;
  field.insert(field.end(), {"CatapultReload", "SwordLineButton", "SpearLineButton", "ArcherLineButton",
                             "TowerSite0Button", "TowerSite1Button", "TowerSite2Button", "TowerSite3Button"});
  expectApart(field);
  for (const char* name : {"SwordLineButton", "TowerSite0Button"})
    EXPECT_GE(rectOf(name).height * referenceUnits(), 100.0f) << name;
}

}  // namespace
}  // namespace rp
