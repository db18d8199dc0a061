/*
 * Plays numbered effects from Sfx and the one music track from the front of _audios. Effects check
 * the sound setting on each call and are skipped when it is off, while music starts regardless and
 * is only muted, so MuteAudio can bring it back midway. Play is the static way in for callers that
 * hold no manager.
 */
#include "game/state/AudioManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "services/save/SaveKeys.h"

namespace rp {

Ref<AudioManager> AudioManager::Instance;

void AudioManager::Awake() {
  RegisterInstance(Instance, this);
}

bool AudioManager::IsSoundOn() {
  return PlayerPrefs::GetInt(keys::kSound, 1) != 0;
}
bool AudioManager::IsMusicOn() {
  return PlayerPrefs::GetInt(keys::kMusic, 1) != 0;
}
bool AudioManager::IsVibrationOn() {
  return PlayerPrefs::GetInt(keys::kVibration, 1) != 0;
}

void AudioManager::SFXPlay(int id) {
  if (!IsSoundOn()) return;
  // The range is tested before the entry is read, and an empty slot counts as a missing effect.
  if (id < 0 || id >= static_cast<int>(Sfx.size()) || !Sfx[static_cast<std::size_t>(id)]) {
    Debug::LogWarning("sound effect " + std::to_string(id) + " is not in the audio manager's list");
    return;
  }
  Sfx[static_cast<std::size_t>(id)]->Play();
}

void AudioManager::Play(int id) {
  if (Instance) Instance->SFXPlay(id);
}

AudioSource* AudioManager::music() const {
  return _audios.empty() ? nullptr : _audios.front().get();
}

void AudioManager::MuteAudio(bool _ismute) {
  if (AudioSource* source = music()) source->mute = _ismute;
}

void AudioManager::PlayBGMusic() {
  AudioSource* source = music();
  if (source == nullptr) {
    Debug::LogWarning("the audio manager has no music source");
    return;
  }
  // The menu and the director both ask for the music when play starts; the second asks for nothing new.
  if (source->isPlaying()) return;
  source->mute = !IsMusicOn();
  // A negative value means not taken yet; later starts reuse the stored volume, since the source
  // may hold a half-faded one.
  if (_musicVolume < 0.0f) _musicVolume = source->volume;
  const float full = _musicVolume;
  source->volume = full;
  if (musicFadeIn > 0.0f) {
    // Starts silent and rises evenly: with a full volume of 0.8 and a 0.4 s fade, it stands at 0.4
    // after 0.2 s.
    source->volume = 0.0f;
    Ref<AudioSource> faded = source;
    // On unscaled time: the music fades in even while a window holds the game.
    Tween::Value(
        0.0f, full, musicFadeIn, Ease::Linear,
        [faded](float v) {
          if (faded) faded->volume = v;
        },
        source)
        .useUnscaledTime();
  }
  source->Play();
}

}  // namespace rp
