#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class AudioSource;

// The game's shared sounds: the background music and the numbered sound effects any part plays by
// number. The player's sound, music and vibration settings are read from the store at every call, so a
// toggle takes effect on the next sound.
class AudioManager : public Behaviour {
 public:
  static Ref<AudioManager> Instance;

  // Sound-effect numbers in use.
  static constexpr int kStun = 1;
  static constexpr int kMinePlaced = 2;
  static constexpr int kIce = 4;
  static constexpr int kLevelStart = 7;
  static constexpr int kRampage = 8;
  static constexpr int kHeal = 10;
  static constexpr int kMeteor = 11;
  static constexpr int kBomber = 12;
  static constexpr int kKillMark = 13;
  static constexpr int kCastleHit = 14;
  static constexpr int kEnemyDeath = 15;
  static constexpr int kBossRoar = 16;
  static constexpr int kBossHit = 17;
  static constexpr int kWin = 18;
  static constexpr int kLevelFailed = 19;
  static constexpr int kGem = 20;
  static constexpr int kChestOpen = 21;
  static constexpr int kIceFreeze = 22;

  // Entry 0 is the background music.
  std::vector<Ref<AudioSource>> _audios;
  // Sound effects by number.
  std::vector<Ref<AudioSource>> Sfx;
  // Seconds over which the music fades in when it starts, so that it does not begin with a tick.
  float musicFadeIn = 0.4f;

  void Awake() override;

  // Plays effect `id` when sound effects are on; nothing otherwise (or for a number with no effect).
  void SFXPlay(int id);
  // SFXPlay on the scene's audio manager; nothing when the scene has none (a bare test scene).
  static void Play(int id);
  // Mutes or unmutes the music; muted music keeps playing silently.
  void MuteAudio(bool _ismute);
  // Starts the background music from the top (muted when the music setting is off); music that is
  // already playing goes on.
  void PlayBGMusic();
  // The background music source (`_audios[0]`), or null.
  AudioSource* music() const;

  // The player's settings: absent means on, 0 means off.
  static bool IsSoundOn();
  static bool IsMusicOn();
  static bool IsVibrationOn();

 private:
  // The music's full volume, taken the first time it starts (a fade may be under way later).
  float _musicVolume = -1.0f;
};

}  // namespace rp
