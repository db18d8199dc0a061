/*
 * Tracks playback as voices, one for the main clip and one for each one-shot, whose positions are
 * counted here and not read from the mixer. A voice with channel -1 therefore still runs and ends
 * on time. Starting and halting go through the audio system, which then calls advance() to move
 * positions and syncVolume() to pass on volume changes.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace rp {

namespace {
// Null when there is no current engine or it has no audio system, so that halting, as in the
// destructor, still works then.
AudioSystem* runningSystem() {
  return Engine::HasCurrent() ? Engine::Current().findSystem<AudioSystem>() : nullptr;
}
}  // namespace

// Voices are left out because a channel belongs to one voice: a copied number would let the copy
// stop the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      mute(other.mute),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() {
  haltAll();
}

int AudioSource::mixerVolume(const Voice& voice) const {
  if (mute) return 0;
  const float v = std::clamp(volume, 0.0f, 1.0f) * std::clamp(voice.volumeScale, 0.0f, 1.0f);
  // A volume of 0.5 and a scale of 0.5 give 0.25, which is 32 of the mixer's 128 steps.
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

void AudioSource::halt(Voice& voice, AudioSystem* system) {
  if (voice.channel >= 0 && system != nullptr) system->stopChannel(voice.channel);
  voice.channel = -1;
  voice.appliedVolume = -1;
}

void AudioSource::haltAll() {
  AudioSystem* system = runningSystem();
  halt(main_, system);
  for (auto& v : oneShots_) halt(v, system);
  oneShots_.clear();
  main_ = Voice();
  playing_ = false;
  paused_ = false;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("audio: '" + (gameObject() ? gameObject()->name() : name()) +
                      "' cannot play while it is hidden or switched off");
    return;
  }
  auto& system = Engine::Current().system<AudioSystem>();
  // Only the main voice restarts; one-shots already under way play on.
  halt(main_, &system);
  main_ = Voice();
  playing_ = false;
  paused_ = false;
  if (!clip || clip->length() <= 0.0f) return;
  // The voice holds its own reference, so assigning another `clip` during play does not change
  // what is being timed.
  main_.clip = clip;
  playing_ = true;
  main_.appliedVolume = mixerVolume(main_);
  // The channel may come back as -1; playing_ stays true and the position still advances.
  main_.channel = system.startChannel(*clip, loop, main_.appliedVolume);
}

void AudioSource::Stop() {
  haltAll();
}

void AudioSource::Pause() {
  if (paused_ || !isPlaying()) return;
  paused_ = true;
  AudioSystem* system = runningSystem();
  if (system == nullptr) return;
  system->pauseChannel(main_.channel, true);
  for (auto& v : oneShots_) system->pauseChannel(v.channel, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioSystem* system = runningSystem();
  if (system == nullptr) return;
  system->pauseChannel(main_.channel, false);
  for (auto& v : oneShots_) system->pauseChannel(v.channel, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || oneShot->length() <= 0.0f || !isActiveAndEnabled()) return;
  auto& system = Engine::Current().system<AudioSystem>();
  Voice v;
  v.clip = std::move(oneShot);
  v.volumeScale = volumeScale;
  v.appliedVolume = mixerVolume(v);
  v.channel = system.startChannel(*v.clip, false, v.appliedVolume);
  // A one-shot started on a paused source waits with the others until UnPause().
  if (paused_) system.pauseChannel(v.channel, true);
  oneShots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const {
  return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::OnEnable() {
  Engine::Current().system<AudioSystem>().add(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  haltAll();
  if (AudioSystem* system = runningSystem()) system->remove(this);
}

void AudioSource::advance(double seconds, AudioSystem& system) {
  // Positions stand still during a pause, in step with the paused channels.
  if (paused_) return;
  if (playing_ && main_.clip) {
    const double length = main_.clip->length();
    main_.position += seconds;
    if (main_.position >= length) {
      if (loop) {
        // Keeps the overshoot so that the loop does not drift: at 2.1 s into a 2 s clip the
        // position becomes 0.1 s.
        main_.position = std::fmod(main_.position, length);
        // A channel started without looping (loop switched on while playing) ends with the clip.
        if (main_.channel >= 0 && !system.channelPlaying(main_.channel)) {
          system.stopChannel(main_.channel);
          main_.channel = system.startChannel(*main_.clip, true, mixerVolume(main_));
        }
      } else {
        halt(main_, &system);
        main_ = Voice();
        playing_ = false;
      }
    }
  }
  for (auto& v : oneShots_) {
    v.position += seconds;
    if (v.position >= v.clip->length()) halt(v, &system);
  }
  // Uses the same test as the loop above, which has already given up the channels of these voices;
  // halt() leaves the position alone, so both agree.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [](const Voice& v) { return v.position >= v.clip->length(); }),
                  oneShots_.end());
}

void AudioSource::syncVolume(AudioSystem& system) {
  auto sync = [&](Voice& v) {
    if (v.channel < 0) return;
    const int wanted = mixerVolume(v);
    // The mixer is called only when the rounded volume differs from the one last applied.
    if (wanted == v.appliedVolume) return;
    system.setChannelVolume(v.channel, wanted);
    v.appliedVolume = wanted;
  };
  sync(main_);
  for (auto& v : oneShots_) sync(v);
}

}  // namespace rp
