/*
 * Follows the random wheel from payment to its idle face. A spin takes one free use, turns the
 * faces for about three seconds, casts the spell behind the last one without touching that spell's
 * counter, then closes the panel and later shows the idle face. The panel's open flag lags behind
 * its icons, so tests must let time pass before they trust it.
 */
#include <gtest/gtest.h>

#include "tests/game/SpellFixture.h"

namespace rp {
namespace {

class RandomSpellTest : public ::testing::Test {
 protected:
  // The face shown now, or -1.
  int shownFace() const {
    // With several faces on, the highest index wins.
    int shown = -1;
    for (std::size_t i = 0; i < spells.wheel->spellImages.size(); ++i)
      if (spells.wheel->spellImages[i]->activeSelf()) shown = static_cast<int>(i);
    return shown;
  }
  void openPanel() {
    spells.wheel->OpenSpell();
    world.advance(0.5);
    // A failed assertion here leaves this helper only; the calling test goes on.
    ASSERT_TRUE(spells.wheel->isPopup);
  }

  test::TestWorld world;
  test::SpellFixture spells{world};
};

TEST_F(RandomSpellTest, APaidSpinCastsTheLastFaceShownForFreeThenClosesAndGoesIdle) {
  spells.wheel->spellID = {SpellsWrapper::kMeteorId, SpellsWrapper::kIceId, SpellsWrapper::kStunId};
  openPanel();
  spells.book->UseRandom();
  EXPECT_TRUE(spells.wheel->isActive);
  EXPECT_EQ(test::SpellFixture::freeUses(SpellsWrapper::kRandom), 2);
  // The faces change every 0.3 s while it turns.
  int changes = 0;
  int face = -1;
  int last = -1;
  // 2.9 s at 0.3 s a face gives at most ten changes, counting the first face after -1. The last
  // face drawn is sampled on each frame, to compare with the one the wheel stops on.
  for (double t = 0.0; t < 2.9; t += test::TestWorld::kFrame) {
    world.frames(1);
    if (shownFace() != face) ++changes;
    face = shownFace();
    last = spells.wheel->_randomSpell;
  }
  EXPECT_LE(changes, 10);
  // 3.1 s in all, just past the end of the turn.
  world.advance(0.2);
  ASSERT_FALSE(spells.wheel->isActive);
  EXPECT_EQ(spells.wheel->_randomSpell, last);
  EXPECT_EQ(shownFace(), last);
  EXPECT_EQ(spells.wheel->progressCounter, 0);
  // Cast for free: no spell's counter moved, only the wheel's payment is reported.
  const int id = spells.wheel->spellID[static_cast<std::size_t>(last)];
  // Each effect must be on exactly when its id was drawn, so the three checks hold whichever face
  // came up.
  EXPECT_EQ(spells.book->meteorActivator->activeSelf(), id == SpellsWrapper::kMeteorId);
  EXPECT_EQ(spells.book->_iceParticles->isEmitting(), id == SpellsWrapper::kIceId);
  EXPECT_EQ(spells.book->stunWrapper->activeSelf(), id == SpellsWrapper::kStunId);
  for (int spell : {SpellsWrapper::kMeteor, SpellsWrapper::kIce, SpellsWrapper::kStun})
    EXPECT_EQ(test::SpellFixture::freeUses(spell), 3);
  const std::vector<nlohmann::json> reports = spells.events("Powers_Used");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["params"]["power_name"], "random_power");
  EXPECT_FALSE(spells.book->isRandom);

  world.advance(2.1);
  EXPECT_FALSE(spells.wheel->isRandomSpell);
  EXPECT_FALSE(spells.wheel->isPopup);
  world.advance(3.0);
  EXPECT_EQ(shownFace(), RandomSpell::kIdleFace);
}

// The panel goes with the wheel's cast, not with a tap while the faces turn.
TEST_F(RandomSpellTest, TapsDuringTheTurnDoNotCloseThePanel) {
  openPanel();
  spells.book->UseRandom();
  while (spells.wheel->isActive) {
    spells.tapScreen();
    world.advance(0.2);
    // The wheel may stop during the step above, and then the panel is allowed to close.
    ASSERT_TRUE(spells.wheel->isPopup || !spells.wheel->isActive);
  }
  EXPECT_TRUE(spells.wheel->isRandomSpell);
  world.advance(0.4);
  EXPECT_FALSE(spells.wheel->isPopup);
}

TEST_F(RandomSpellTest, ATapClosesTheOpenPanelWhenNoSpinIsUnderWay) {
  openPanel();
  spells.tapScreen();
  world.advance(0.4);
  EXPECT_FALSE(spells.wheel->isPopup);
  EXPECT_TRUE(spells.wheel->powerIcon->activeSelf());
  EXPECT_FALSE(spells.wheel->CloseIcon->activeSelf());
}

TEST_F(RandomSpellTest, AWheelOnAnIdWithNoSpellCastsNothing) {
  for (int id : {3, 5}) {
    SCOPED_TRACE(id);
    // With a single entry the draw cannot land anywhere else.
    spells.wheel->spellID = {id};
    spells.book->UseRandom();
    world.advance(3.2);
    EXPECT_FALSE(spells.book->meteorActivator->activeSelf());
    EXPECT_FALSE(spells.book->stunWrapper->activeSelf());
    EXPECT_FALSE(spells.book->mineActivator->activeSelf());
    EXPECT_FALSE(spells.book->isRandom);
    // Lets the wheel close and go idle before the next id is tried.
    world.advance(5.0);
  }
  for (int spell = 0; spell < SpellsWrapper::kRandom; ++spell)
    EXPECT_EQ(test::SpellFixture::freeUses(spell), 3);
}

TEST_F(RandomSpellTest, ThePanelCountsAsOpenAndClosedThreeTenthsOfASecondLate) {
  // The same call opens and closes. Icons switch at once, but the flag follows 0.3 s later: still
  // old at 0.25 s, new at 0.35 s.
  spells.wheel->SpellpopUp();
  world.advance(0.25);
  EXPECT_FALSE(spells.wheel->isPopup);
  EXPECT_TRUE(spells.wheel->CloseIcon->activeSelf());
  world.advance(0.1);
  EXPECT_TRUE(spells.wheel->isPopup);
  spells.wheel->SpellpopUp();
  world.advance(0.25);
  EXPECT_TRUE(spells.wheel->isPopup);
  world.advance(0.1);
  EXPECT_FALSE(spells.wheel->isPopup);
}

TEST_F(RandomSpellTest, TheSmallPopupsFreeSpinIsTakenOnce) {
  spells.wheel->AdsUseRandomSpell();
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kFreeRandomSpell), 1);
  test::LogCapture log;
  // The first call saved the flag, so this one is answered with a log message.
  spells.wheel->AdsUseRandomSpell();
  EXPECT_TRUE(log.contains("free spin"));
}

}  // namespace
}  // namespace rp
