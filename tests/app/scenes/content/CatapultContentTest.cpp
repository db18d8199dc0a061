/*
 * Checks the catapult's content and the catapult that the game scene builds. The authored file
 * must load without a log line and with full lists of rings, muzzles, blasts, models and levels.
 * Damaged texts are written to a file and loaded, and must give a log line and content that still
 * has its full lists. The last test loads the scene, looks at the starting state of the projectile
 * and its arsenal, and then starts play through the menu to see the target marker appear.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/Assets.h"
#include "app/scenes/assembly/Scenes.h"
#include "app/scenes/content/CatapultContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/catapult/CanonArsenal.h"
#include "game/catapult/CanonPointController.h"
#include "game/catapult/Projectile3D.h"
#include "game/catapult/Screenshake.h"
#include "game/catapult/TouchAttack.h"
#include "services/settings/GetIds.h"
#include "tests/support/TestWorld.h"
#include "ui/MenuUI.h"

namespace rp {
namespace {

TEST(CatapultContentTest, TheAuthoredCatapultLoadsCleanlyWithEveryLookTheUpgradeCyclesThrough) {
  test::TestWorld world;
  test::LogCapture log;
  const CatapultContent c = CatapultContent::Load(AssetDir() / "catapult" / "catapult.json");
  for (const auto& line : log.lines()) ADD_FAILURE() << line;
  // The exact counts have to hold before the checks below index the rings and the blasts.
  ASSERT_EQ(c.rings.size(), 3u);
  ASSERT_EQ(c.muzzles.size(), 3u);
  ASSERT_EQ(c.blasts.size(), 21u);
  ASSERT_EQ(c.models.size(), 6u);
  EXPECT_EQ(c.rings[0].name, "yellow");
  EXPECT_EQ(c.rings[1].name, "blue");
  EXPECT_EQ(c.rings[2].name, "green");
  // Levels 6 to 8 are the long blasts the catapult turns across the field.
  for (int i = 6; i <= 8; ++i) EXPECT_EQ(c.blasts[i].parts.front(), "slash") << i;
  std::set<std::string> names;
  for (const auto& m : c.models) names.insert(m.name);
  EXPECT_EQ(names.size(), 6u) << "six different models";
  // The authored table must equal the built-in one, so a change to either has to be made in both.
  EXPECT_EQ(c.levels, CatapultContent::Defaults().levels) << "the upgrade's level table, as built in";
  // The yaw must lie strictly inside the turn range. A yaw of 90 with a range of 150 to 210 is
  // refused in the next test.
  EXPECT_GT(c.catapult.rotateRangeMax, c.catapult.yaw);
  EXPECT_LT(c.catapult.rotateRangeMin, c.catapult.yaw);
}

TEST(CatapultContentTest, DamagedContentFallsBackToTheBuiltInCatapultWithALogLine) {
  test::TestWorld world;
  struct Case {
    const char* text;
    const char* logged;
  };
  // The cases mix values of the wrong kind, lists of the wrong length and numbers out of range. An
  // empty file is reported in the same words as a missing one.
  const Case cases[] = {
      {"", "missing or unreadable"},
      {"[1, 2]", "not a JSON object"},
      {R"({"rings": [{"colour": "yellow"}]})", "rings should have 3 entries"},
      {R"({"blasts": [{"parts": ["burst", "confetti"]}]})", "unknown part \"confetti\""},
      {R"({"marker": {"start": [90, 0, 20]}})", "start should lie on the field"},
      {R"({"catapult": {"yaw": 90, "rotateRangeMin": 150, "rotateRangeMax": 210}})", "turn range"},
      {R"({"line": {"step": "fast"}})", "step should be a number"},
      {R"({"marker": 9223372036854775807})", "catapult.json: marker should be an object"},
      {R"({"models": [{}, 5, {}, {}, {}, {}]})", "catapult.json model 1: should be an object"},
      {R"({"levels": [{"radius": 99}]})", "radius should be between 1 and 20"},
      {R"({"levels": [{"model": 6}]})", "levels should have 21 entries"},
  };
  for (const Case& k : cases) {
    const std::filesystem::path file = world.dataDir() / "catapult.json";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Load opens the file. The cases share one world, and trunc clears what the previous case
    // wrote. The file's name matters too, as some expected messages begin with it.
    std::ofstream(file, std::ios::trunc) << k.text;
    test::LogCapture log;
    const CatapultContent c = CatapultContent::Load(file);
    EXPECT_TRUE(log.contains(k.logged)) << k.text;
    // Whatever the damage, the lists keep their full lengths: a document with one ring still gives
    // 3, and one with a single level still gives 21.
    EXPECT_EQ(c.rings.size(), 3u);
    EXPECT_EQ(c.blasts.size(), 21u);
    EXPECT_EQ(c.models.size(), 6u);
    EXPECT_EQ(c.levels.size(), 21u);
    for (const auto& b : c.blasts) EXPECT_FALSE(b.parts.empty());
    // A start of [90, 0, 20] must not get through; what takes its place lies within the
    // controller's own limits in x.
    EXPECT_GE(c.marker.start.x, CanonPointController::kMinX);
    EXPECT_LE(c.marker.start.x, CanonPointController::kMaxX);
    EXPECT_LT(c.catapult.rotateRangeMin, c.catapult.yaw);
    EXPECT_GT(c.catapult.rotateRangeMax, c.catapult.yaw);
  }
}

TEST(CatapultBuilderTest, TheGameSceneHasTheCatapultOnItsFirstRowAndTheMarkerShowsWhenPlayStarts) {
  test::TestWorld world;
  RegisterScenes(world.engine().scenes());
  world.engine().scenes().loadNow(kGameScene);
  world.frames(1);
  Projectile3D* p = Projectile3D::Instance;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->blastRadius, 3);
  // Compared with the current settings and not with a literal, so the check follows a change to
  // them.
  EXPECT_FLOAT_EQ(p->coolDownTime, GetIds::Current().Canon_CoolTime_1);
  ASSERT_EQ(p->circleType.size(), 3u);
  // The catapult starts on the yellow muzzle effect, and on model 0 and blast 0 of the arsenal
  // checked below.
  EXPECT_TRUE(p->Explosion.sameTarget(p->yellowExplosion));
  ASSERT_TRUE(p->targetCircle);
  EXPECT_EQ(p->targetCircle->transform()->parent(), p->targetParent->transform());
  const CanonArsenal* arsenal = p->GetComponent<CanonArsenal>();
  ASSERT_NE(arsenal, nullptr);
  ASSERT_EQ(arsenal->models.size(), 6u);
  ASSERT_EQ(arsenal->blasts.size(), 21u);
  EXPECT_EQ(arsenal->shownModel(), 0);
  EXPECT_EQ(p->BlastExplosion.get(), arsenal->Blast(0));
  // Every blast plays particles and its sound; the muzzles have theirs too.
  for (const auto& blast : arsenal->blasts) {
    ASSERT_TRUE(blast);
    EXPECT_NE(blast->GetComponent<ParticleSystem>(), nullptr);
    const AudioSource* sound = blast->GetComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->clip);
    EXPECT_FALSE(sound->playOnAwake) << "the ball plays it only when sound is on";
  }
  for (const auto& muzzle : {p->yellowExplosion, p->blueExplosion, p->greenExplosion}) {
    ASSERT_TRUE(muzzle);
    EXPECT_TRUE(muzzle->GetComponent<AudioSource>()->clip);
  }
  // The models differ.
  std::set<std::size_t> partCounts;
  // Counting mesh renderers is a rough way to tell the models apart. Some may share a count, so
  // six models need only four different counts.
  for (const auto& m : arsenal->models)
    partCounts.insert(m->GetComponentsInChildren<MeshRenderer>(true).size());
  EXPECT_GE(partCounts.size(), 4u);
  EXPECT_NE(FindObjectOfType<Screenshake>(), nullptr);
  EXPECT_NE(FindObjectOfType<TouchAttack>(), nullptr);

  MenuUI* menu = MenuUI::Instance;
  ASSERT_TRUE(menu->cannonPointController);
  EXPECT_FALSE(menu->cannonPointController->activeSelf()) << "hidden on the menu";
  menu->StartGame();
  EXPECT_TRUE(menu->cannonPointController->activeSelf());
  world.frames(1);
  // The marker's object stays inactive until StartGame, and a frame is run before its Instance is
  // looked at. The Instance must sit on the menu's own object, not on a second marker.
  ASSERT_NE(CanonPointController::Instance, nullptr);
  EXPECT_EQ(CanonPointController::Instance->gameObject(), menu->cannonPointController.get());
}

}  // namespace
}  // namespace rp
