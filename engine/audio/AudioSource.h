#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace rp {

class AudioClip;
class AudioSystem;

// Plays a clip: music, a shot, a click. Its position runs on the engine's unscaled clock (sounds go on
// while the game is frozen), whether or not a device makes it heard. Muting only silences it: a muted
// source keeps playing and is heard again from where it has got to. A source whose object is hidden
// stops; one that plays on awake starts again when it is shown.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0…1
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;

  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<AudioClip> startClip) : clip(std::move(startClip)) {}
  // A copy has the same settings and is not playing.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  // Plays `clip` from the start (again, if it was playing). Without a clip nothing plays.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once over whatever this source plays, at `volumeScale` of its volume; stopped by Stop.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

  // Playing and not paused (the clip or a one-shot).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip; 0 when stopped.
  float time() const { return static_cast<float>(main_.position); }
  // The mixer channel of the clip, or -1 when it is not heard (stopped, no mixer).
  int channel() const { return main_.channel; }

  void OnEnable() override;
  void OnDisable() override;

  // Called by the audio system: moves positions on by `seconds`, ending or wrapping clips.
  void advance(double seconds, AudioSystem& system);
  void syncVolume(AudioSystem& system);

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double position = 0.0;
    int channel = -1;
    float volumeScale = 1.0f;
    int appliedVolume = -1;
  };
  int mixerVolume(const Voice& voice) const;
  void halt(Voice& voice, AudioSystem* system);
  void haltAll();

  Voice main_;
  bool playing_ = false;
  bool paused_ = false;
  std::vector<Voice> oneShots_;
};

}  // namespace rp
