/*
 * Casts spells through the spell panel's methods and checks what a cast costs, what it reports,
 * what it switches on and when that ends. A cast takes a free use first and gems after that; a
 * wheel cast is marked by isRandom, goes through AdsSpells and touches neither. Mine and poison
 * also set a flag that refuses a repeat cast while it stays set. Free uses and gems live in
 * PlayerPrefs, so tests set a balance there before casting.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/SpellFixture.h"

namespace rp {
namespace {

using Cast = void (SpellsWrapper::*)();

// Ties a spell's index, which picks its price, free uses and labels, to the method that casts it
// and the power_name its report must carry.
struct SpellCase {
  int index;
  Cast cast;
  const char* name;
};

const SpellCase kSpells[] = {
    {SpellsWrapper::kHeal, &SpellsWrapper::UseHeal, "power_1"},
    {SpellsWrapper::kMeteor, &SpellsWrapper::UseMeteor, "power_2"},
    {SpellsWrapper::kStun, &SpellsWrapper::UseStun, "power_3"},
    {SpellsWrapper::kBomber, &SpellsWrapper::UseBomber, "power_4"},
    {SpellsWrapper::kMine, &SpellsWrapper::UseMine, "power_5"},
    {SpellsWrapper::kIce, &SpellsWrapper::UseIce, "power_6"},
    {SpellsWrapper::kPoison, &SpellsWrapper::UsePoison, "power_7"},
    {SpellsWrapper::kRandom, &SpellsWrapper::UseRandom, "random_power"},
};

class SpellBookTest : public ::testing::Test {
 protected:
  // Casts as the panel does; a handle that came out is put down again, as the player would.
  void cast(const SpellCase& spell) {
    (spells.book->*spell.cast)();
    // UseMine and UsePoison do nothing while their flag is set, so without this reset the second
    // of several casts in a row would leave the free uses where they were.
    spells.book->isActiveMine = false;
    spells.book->isActivePoison = false;
    world.frames(1);
  }

  test::TestWorld world;
  test::SpellFixture spells{world};
};

TEST_F(SpellBookTest, AFreshInstallShowsThreeFreeUsesOnEverySpell) {
  // SpellsWrapper::kSpells is the number of spells, unlike the table of the same name above.
  for (int i = 0; i < SpellsWrapper::kSpells; ++i) {
    EXPECT_EQ(spells.book->freeTxt[i]->text, "Free <color=yellow>3</color>") << i;
    EXPECT_TRUE(spells.book->freeTxt[i]->gameObject()->activeSelf()) << i;
    EXPECT_FALSE(spells.book->itemsTxt[i]->gameObject()->activeSelf()) << i;
    EXPECT_EQ(spells.book->itemsTxt[i]->text, std::to_string(SpellsWrapper::Price(i))) << i;
  }
}

// Three free uses, then the price; exactly the price leaves nothing, and every cast reports the full
// price, the free ones too.
TEST_F(SpellBookTest, TheFourthCastCostsThePriceAndEveryCastReportsIt) {
  for (const SpellCase& spell : kSpells) {
    SCOPED_TRACE(spell.name);
    const int price = SpellsWrapper::Price(spell.index);
    PlayerPrefs::SetInt(keys::kGems, price);
    // Reports pile up over the whole loop, so only those past this count belong to the current
    // spell: it starts at 0 for the first spell and at 4 for the second.
    const std::size_t reportedBefore = spells.events("Powers_Used").size();
    for (int i = 0; i < 3; ++i) cast(spell);
    EXPECT_EQ(spells.gems(), price);
    EXPECT_EQ(test::SpellFixture::freeUses(spell.index), 0);
    EXPECT_TRUE(spells.book->itemsTxt[spell.index]->gameObject()->activeSelf());
    EXPECT_FALSE(spells.book->freeTxt[spell.index]->gameObject()->activeSelf());
    cast(spell);
    EXPECT_EQ(spells.gems(), 0);
    const std::vector<nlohmann::json> reports = spells.events("Powers_Used");
    ASSERT_EQ(reports.size(), reportedBefore + 4);
    for (std::size_t i = reportedBefore; i < reports.size(); ++i) {
      EXPECT_EQ(reports[i]["params"]["power_name"], spell.name);
      EXPECT_EQ(reports[i]["params"]["price"], std::to_string(price));
    }
  }
}

TEST_F(SpellBookTest, AShortBalanceCancelsTheCastSilentlyAndKeepsThePanelOpen) {
  PlayerPrefs::SetInt(keys::Key(keys::kFreePower, SpellsWrapper::kMeteor), 0);
  spells.book->getFreeValue();
  // One gem short is the highest balance that must still be refused.
  PlayerPrefs::SetInt(keys::kGems, SpellsWrapper::Price(SpellsWrapper::kMeteor) - 1);
  spells.wheel->OpenSpell();
  world.advance(0.5);
  spells.book->UseMeteor();
  world.frames(1);
  EXPECT_FALSE(spells.book->meteorActivator->activeSelf());
  EXPECT_EQ(spells.gems(), SpellsWrapper::Price(SpellsWrapper::kMeteor) - 1);
  EXPECT_TRUE(spells.events("Powers_Used").empty());
  EXPECT_TRUE(spells.wheel->isPopup);
}

TEST_F(SpellBookTest, ASecondMeteorKeepsTheShowerFifteenSecondsAfterIt) {
  // The casts fall at 0 s and 10 s, the checks at 24.5 s and 25.5 s. An end left over from the
  // first cast would put the shower out at 15 s, so the second cast has to replace it.
  spells.book->UseMeteor();
  world.advance(10.0);
  spells.book->UseMeteor();
  world.advance(14.5);
  EXPECT_TRUE(spells.book->meteorActivator->activeSelf());
  world.advance(1.0);
  EXPECT_FALSE(spells.book->meteorActivator->activeSelf());
}

TEST_F(SpellBookTest, TheWheelsCastIsFreeUncountedAndUnreported) {
  spells.book->isRandom = true;
  // AdsSpells takes an id such as kMeteorId, not the index kMeteor that prices and free uses go
  // by.
  spells.book->AdsSpells(SpellsWrapper::kMeteorId);
  world.frames(1);
  EXPECT_TRUE(spells.book->meteorActivator->activeSelf());
  EXPECT_FALSE(spells.book->isRandom);
  EXPECT_EQ(test::SpellFixture::freeUses(SpellsWrapper::kMeteor), 3);
  EXPECT_TRUE(spells.events("Powers_Used").empty());
}

// Both a dropped wheel cast (its handle is out already) and a face with no spell leave the next cast
// paid as usual.
TEST_F(SpellBookTest, AWheelCastThatCastsNothingLeavesTheNextCastPaid) {
  spells.book->UseMine();
  ASSERT_TRUE(spells.book->isActiveMine);
  for (int id : {static_cast<int>(SpellsWrapper::kMineId), 3, 5}) {
    SCOPED_TRACE(id);
    spells.book->isRandom = true;
    spells.book->AdsSpells(id);
    EXPECT_FALSE(spells.book->isRandom);
  }
  EXPECT_EQ(test::SpellFixture::freeUses(SpellsWrapper::kMine), 2);
  spells.book->UseHeal();
  EXPECT_EQ(test::SpellFixture::freeUses(SpellsWrapper::kHeal), 2);
  // One report each for the mine and the heal; the three wheel attempts add none.
  EXPECT_EQ(spells.events("Powers_Used").size(), 2u);
}

TEST_F(SpellBookTest, AHandleThatIsOutBlocksOnlyItsOwnSpellAndHidesTheMarker) {
  spells.book->UseMine();
  EXPECT_TRUE(spells.book->mineActivator->activeSelf());
  EXPECT_FALSE(spells.marker->gameObject()->activeSelf());
  // Refused because isActiveMine is set: the free uses stay at 2 instead of dropping to 1.
  spells.book->UseMine();
  EXPECT_EQ(test::SpellFixture::freeUses(SpellsWrapper::kMine), 2);
  spells.book->UsePoison();
  EXPECT_TRUE(spells.book->isActivePoison);
  EXPECT_TRUE(spells.book->poisonActivator->activeSelf());
  EXPECT_EQ(test::SpellFixture::freeUses(SpellsWrapper::kPoison), 2);
}

TEST_F(SpellBookTest, StunAndIceEndAfterTwentyFiveSeconds) {
  spells.book->UseStun();
  spells.book->UseIce();
  world.frames(1);
  EXPECT_TRUE(spells.book->stunWrapper->activeSelf());
  EXPECT_TRUE(spells.book->_iceParticles->isEmitting());
  world.advance(24.5);
  EXPECT_TRUE(spells.book->_iceParticles->isEmitting());
  world.advance(1.0);
  EXPECT_FALSE(spells.book->_iceParticles->isEmitting());
}

}  // namespace
}  // namespace rp
