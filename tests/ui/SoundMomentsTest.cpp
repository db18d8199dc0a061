/*
 * Plays a level up to a certain moment and checks that the matching sound source of AudioManager
 * is playing. The moments and the level endings are tables of functions, and each row becomes a
 * test of its own. A test stores its level and settings first, loads the scene, taps play, runs
 * the row's function and then one frame, and only then listens. FirstAlive() runs the battle on
 * until a wanted unit has spawned.
 */
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/battle/Boss.h"
#include "game/battle/ChestPickUp.h"
#include "game/battle/Enemy.h"
#include "game/battle/RandomChest.h"
#include "game/state/AudioManager.h"
#include "tests/ui/ScreensFixture.h"

namespace rp {
namespace {

// A generated sound and the moment of play that should sound it.
struct Moment {
  const char* name;
  // Index into AudioManager's Sfx list, as playing() uses it.
  int effect;
  int level;  // 0-based level to play
  // Gets the world so that a moment can run frames until its unit or chest has appeared.
  std::function<void(test::TestWorld&)> happen;
};

// Returns a living unit of this type, running the battle until there is one. The world has
// therefore moved on by up to 3000 frames when it returns; null means that none appeared in that
// time.
template <typename T>
T* FirstAlive(test::TestWorld& world) {
  for (int i = 0; i < 3000; ++i) {
    // The search comes before the frame, so a unit already on the field is returned without time
    // passing.
    for (T* unit : FindObjectsOfType<T>())
      if (!unit->isdead) return unit;
    world.frames(1);
  }
  return nullptr;
}

class SoundTest : public test::ScreensTest {
 protected:
  bool playing(int effect) {
    // at() throws on an index outside the list instead of reading past it. An empty slot counts as
    // not playing.
    const Ref<AudioSource>& source = AudioManager::Instance->Sfx.at(static_cast<std::size_t>(effect));
    return source && source->isPlaying();
  }
};

class SoundMomentsTest : public SoundTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(SoundMomentsTest, TheMomentPlaysItsSound) {
  const Moment& moment = GetParam();
  PlayerPrefs::SetInt(keys::kFirstStart, 1);
  PlayerPrefs::SetInt(keys::kLevel, moment.level);
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  loadGame();
  tap("PlayButton");
  // Silence beforehand ties the sound to the moment; otherwise one already playing would pass the
  // check below.
  ASSERT_FALSE(playing(moment.effect));
  // A failed ASSERT inside a row's function leaves that function only, so the check below still
  // runs and names the moment.
  moment.happen(world);
  world.frames(1);
  EXPECT_TRUE(playing(moment.effect)) << moment.name;
}

// A plain TEST_F on the parameterised fixture: it runs once, not per row, and must not call
// GetParam(), which has no value here.
TEST_F(SoundMomentsTest, ASwitchedOffSoundSettingSilencesTheMoments) {
  PlayerPrefs::SetInt(keys::kFirstStart, 1);
  PlayerPrefs::SetInt(keys::kLevel, 3);
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  PlayerPrefs::SetInt(keys::kSound, 0);
  loadGame();
  tap("PlayButton");
  // This hit and the gems below are the same calls that the CastleHit and Gem rows expect to hear
  // at this level.
  MainBuild::Instance->TakeDamage(1);
  Wallet::Instance->SetGems(3);
  world.frames(1);
  EXPECT_FALSE(playing(AudioManager::kCastleHit));
  EXPECT_FALSE(playing(AudioManager::kGem));
}

struct LevelEnding {
  const char* name;
  int jingle;
  // The jingle of the opposite ending, which has to stay silent.
  int other;
  std::function<void()> happen;
};

class ResultJingleTest : public SoundTest, public ::testing::WithParamInterface<LevelEnding> {};

// The music stops when a result window opens, so its jingle is heard alone; the other one stays quiet.
TEST_P(ResultJingleTest, TheResultWindowsJinglePlaysAloneOverStoppedMusic) {
  PlayerPrefs::SetInt(keys::kFirstStart, 1);
  PlayerPrefs::SetInt(keys::kLevel, 3);
  loadGame();
  tap("PlayButton");
  world.advance(2.5);  // the music has started
  AudioSource* music = AudioManager::Instance->music();
  ASSERT_NE(music, nullptr);
  // Asserted first, because the final check that the music is silent means something only if it
  // was playing.
  ASSERT_TRUE(music->isPlaying());
  const LevelEnding& end = GetParam();
  end.happen();
  world.frames(1);
  EXPECT_TRUE(playing(end.jingle));
  EXPECT_FALSE(playing(end.other));
  EXPECT_FALSE(music->isPlaying());
}

// The two rows mirror each other: each one's jingle is the other's silent one. The last argument
// turns the row's name into the test's name, so names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Endings, ResultJingleTest,
    ::testing::Values(LevelEnding{"Won", AudioManager::kWin, AudioManager::kLevelFailed,
                                  [] { GameUI::Instance->PlayerWinner(); }},
                      LevelEnding{"CastleFell", AudioManager::kLevelFailed, AudioManager::kWin,
                                  [] { MainBuild::Instance->TakeDamage(MainBuild::Instance->health); }}),
    [](const ::testing::TestParamInfo<LevelEnding>& end) { return std::string(end.param.name); });

// The table is built before a scene exists. Instances and the castle's health are therefore read
// inside the functions, which run after loading.
INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundMomentsTest,
    ::testing::Values(
        Moment{"CastleHit", AudioManager::kCastleHit, 3,
               [](test::TestWorld&) { MainBuild::Instance->TakeDamage(1); }},
        Moment{"EnemyDeath", AudioManager::kEnemyDeath, 3,
               [](test::TestWorld& w) {
                 Enemy* e = FirstAlive<Enemy>(w);
                 ASSERT_NE(e, nullptr);
                 e->TakeDamage(1000000, 0);
               }},
        Moment{"BossRoar", AudioManager::kBossRoar, 4,
               [](test::TestWorld& w) { ASSERT_NE(FirstAlive<Boss>(w), nullptr); }},
        Moment{"BossHit", AudioManager::kBossHit, 4,
               [](test::TestWorld& w) {
                 // Waits for the boss to spawn by itself. The BossRoar row does no more than this,
                 // so there the arrival alone has to make the sound.
                 Boss* boss = FirstAlive<Boss>(w);
                 ASSERT_NE(boss, nullptr);
                 boss->TakeDamage(1, 0);
               }},
        Moment{"Win", AudioManager::kWin, 3, [](test::TestWorld&) { GameUI::Instance->PlayerWinner(); }},
        Moment{"LevelFailed", AudioManager::kLevelFailed, 3,
               [](test::TestWorld&) { MainBuild::Instance->TakeDamage(MainBuild::Instance->health); }},
        Moment{"Gem", AudioManager::kGem, 3, [](test::TestWorld&) { Wallet::Instance->SetGems(3); }},
        Moment{"ChestOpen", AudioManager::kChestOpen, 3,
               [](test::TestWorld& w) {
                 w.advance(10.5);  // the first chest is on the field
                 // Without a RandomChest this gives null, so the assertion reports it instead of
                 // the test crashing.
                 GameObject* box = RandomChest::Instance ? RandomChest::Instance->chestBox.get() : nullptr;
                 ASSERT_NE(box, nullptr);
                 box->GetComponent<ChestPickUp>()->Open();
               }}),
    [](const ::testing::TestParamInfo<Moment>& moment) { return std::string(moment.param.name); });

}  // namespace
}  // namespace rp
