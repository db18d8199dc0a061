/*
 * Checks that effects, music and a delayed jingle play when they should, using an AudioManager
 * filled by hand with one music source and fourteen effects. The settings come from PlayerPrefs:
 * SOUND_KEY decides whether an effect starts at all, while MUSIC_KEY mutes music that keeps
 * running. A battle is built as well, so that its director can set off the sounds. The sources
 * have playOnAwake off, so a playing source was started by the code under test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/state/AudioManager.h"
#include "game/state/MusicDelay.h"
#include "tests/game/BattleFixture.h"

namespace rp {
namespace {

std::shared_ptr<AudioClip> sound(const char* file) {
  return AudioClip::Load(std::filesystem::path(RP_ASSET_DIR) / "sounds" / file);
}

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    battle.build({test::BattleFixture::Level{3, 0, 1}});
    GameObject* o = GameObject::Create("AudioManager");
    // The manager stays inactive until its lists are filled, so that it doesn't wake up without
    // sources.
    o->SetActive(false);
    audio = o->AddComponent<AudioManager>();
    GameObject* m = GameObject::Create("Music", o->transform());
    music = m->AddComponent<AudioSource>(sound("music_loop.wav"));
    music->loop = true;
    music->playOnAwake = false;
    audio->_audios.emplace_back(music);
    // Fourteen effects make 0 to 13 the valid numbers; 7 gets the start sound that the director
    // plays.
    for (int i = 0; i < 14; ++i) {
      GameObject* s = GameObject::Create("Sfx" + std::to_string(i), o->transform());
      auto* source = s->AddComponent<AudioSource>(sound(i == 7 ? "level_start.wav" : "kill_mark.wav"));
      source->playOnAwake = false;
      audio->Sfx.emplace_back(source);
    }
    o->SetActive(true);
  }

  test::TestWorld world;
  test::BattleFixture battle{world};
  AudioManager* audio = nullptr;
  AudioSource* music = nullptr;
};

TEST_F(AudioManagerTest, EffectsPlayUnlessSoundIsSwitchedOffAndTheSettingIsReadEveryTime) {
  ASSERT_EQ(AudioManager::Instance.get(), audio);
  // The menu writes the settings' defaults when it starts; this is about a store without the key.
  PlayerPrefs::DeleteKey("SOUND_KEY");
  AudioManager::Instance->SFXPlay(7);
  EXPECT_TRUE(audio->Sfx[7]->isPlaying()) << "an absent sound key means on";
  // Without this the first play could still be running when the switched-off case is checked.
  audio->Sfx[7]->Stop();
  PlayerPrefs::SetInt("SOUND_KEY", 0);
  audio->SFXPlay(7);
  EXPECT_FALSE(audio->Sfx[7]->isPlaying());
  PlayerPrefs::SetInt("SOUND_KEY", 1);
  audio->SFXPlay(7);
  EXPECT_TRUE(audio->Sfx[7]->isPlaying());
}

TEST_F(AudioManagerTest, ANumberWithoutAnEffectIsReportedAndNothingPlays) {
  test::LogCapture log;
  audio->SFXPlay(14);
  audio->SFXPlay(-1);
  EXPECT_TRUE(log.contains("sound effect 14"));
  for (const auto& s : audio->Sfx) EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioManagerTest, MutedMusicKeepsPlayingAndIsHeardAgainFromWhereItHasGot) {
  audio->PlayBGMusic();
  world.advance(2.0);
  audio->MuteAudio(true);
  EXPECT_TRUE(music->mute);
  const float mutedAt = music->time();
  world.advance(3.0);
  EXPECT_TRUE(music->isPlaying());
  // Had muting paused the music, its time would have stayed at mutedAt. The position should be
  // about 5 s by now; 0.1 s is left as margin.
  EXPECT_GT(music->time(), mutedAt + 2.9f);
  audio->MuteAudio(false);
  EXPECT_FALSE(music->mute);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->time(), 4.9f);
}

TEST_F(AudioManagerTest, AskingForTheMusicAgainDoesNotRestartItAndTheMusicSettingMutesIt) {
  PlayerPrefs::SetInt("MUSIC_KEY", 0);
  audio->PlayBGMusic();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->mute);
  world.advance(1.0);
  audio->PlayBGMusic();
  // A restart by the second call would have put the time back near 0.
  EXPECT_GT(music->time(), 0.9f);
  // The fade-in has brought the music to its full volume.
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
}

TEST_F(AudioManagerTest, TheDirectorPlaysTheStartSoundTheMusicTwoSecondsLaterAndTheKillMarks) {
  QuestManager& director = battle.director();
  director.startCreateEnemy();
  EXPECT_TRUE(audio->Sfx[7]->isPlaying());
  world.advance(1.9);
  EXPECT_FALSE(music->isPlaying());
  world.advance(0.2);
  EXPECT_TRUE(music->isPlaying());
  // The first kill of three reaches the first mark.
  director.totalEnemies = 3;
  // Silent before the kill, so the sound after it must come from reaching the mark with one of
  // three enemies dead.
  EXPECT_FALSE(audio->Sfx[13]->isPlaying());
  director.EnemyKillProgress();
  EXPECT_TRUE(audio->Sfx[13]->isPlaying());
}

TEST_F(AudioManagerTest, MusicDelayPlaysItsSoundAfterItsDelayOfGameTime) {
  GameObject* o = GameObject::Create("Jingle");
  o->SetActive(false);
  auto* source = o->AddComponent<AudioSource>(sound("win.wav"));
  source->playOnAwake = false;
  auto* delay = o->AddComponent<MusicDelay>();
  delay->_delayTimer = 1.5f;
  o->SetActive(true);
  world.frames(1);
  delay->StartMusic();
  // 1.4 s and then 1.6 s lie either side of the 1.5 s delay.
  world.advance(1.4);
  EXPECT_FALSE(source->isPlaying());
  world.advance(0.2);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace rp
