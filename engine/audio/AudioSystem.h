#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace rp {

class AudioClip;
class AudioSource;
class LimitedMix;
class Engine;

// The sound output: loads clips, owns the mixer's channels and keeps every playing source's position on
// the engine's clock (unscaled frame time, so headless runs faster than real time stay consistent).
//
// The mixer opens on first use (loading a clip or playing). A headless engine opens SDL's silent
// "dummy" driver, which still decodes clips; when no device opens the game goes on silently and
// positions still advance. Both cases are logged once.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  int order() const override { return -900; }
  // Positions move on by the time since the last frame, before anything of this frame runs.
  void onFrameStart() override;
  // Volume and mute changes made during the frame reach the mixer.
  void onEndOfFrame() override;

  std::shared_ptr<AudioClip> load(const std::filesystem::path& path);

  // A mixer is open (decoding and playing, audibly or not).
  bool mixerOpen();
  // What is played can be heard: a real output device is open.
  bool audible();

  void add(AudioSource* source);
  void remove(AudioSource* source);

  // Channels for sources: -1 when nothing can be played (no mixer, bad clip, every channel taken).
  int startChannel(AudioClip& clip, bool loop, int volume);
  void stopChannel(int channel);
  void pauseChannel(int channel, bool paused);
  void setChannelVolume(int channel, int volume);
  bool channelPlaying(int channel) const;

 private:
  void open();
  // The size a WAV file's samples will have once the mixer has decoded them, read from its header; 0
  // when only decoding can tell (another format or rate).
  std::uint32_t undecodedBytes(const std::string& path) const;
  float secondsOf(std::uint32_t decodedBytes) const;
  void decode(AudioClip& clip);
  bool openMixer(bool silentDriver);
  void startLimitedMix();
  int freeChannel();

  Engine& engine_;
  bool tried_ = false;
  bool open_ = false;
  bool audible_ = false;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::unordered_set<std::string> failed_;
  std::vector<AudioSource*> sources_;
  std::vector<bool> busy_;
  // Heard output goes through a limiter, so overlapping sounds never clip; null on the silent driver.
  std::unique_ptr<LimitedMix> mix_;
};

}  // namespace rp
