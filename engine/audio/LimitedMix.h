#pragma once

#include <array>
#include <atomic>
#include <vector>

#include "engine/audio/AudioLimiter.h"

namespace rp {

// The mixer's sum, taken before it is clipped: every playing channel hands its samples (at its volume)
// to this bus instead of the mixer's own saturating sum, and the finished sum goes out through the
// limiter. Both hooks run on the audio thread under the mixer's lock; only the volumes are written from
// the game's thread.
class LimitedMix {
 public:
  static constexpr int kMaxChannels = 256;

  // For a mixer of 16-bit samples at this rate with this many output channels.
  LimitedMix(int sampleRate, int outputChannels);
  ~LimitedMix();
  LimitedMix(const LimitedMix&) = delete;
  LimitedMix& operator=(const LimitedMix&) = delete;

  // Installs the output hook; the mixer must be open.
  void attach();
  // Routes a channel that has just started into the bus (the mixer drops the hook when it stops).
  void route(int channel);
  // 0…128, as the mixer counts.
  void setVolume(int channel, int volume);

 private:
  static void Capture(int channel, void* stream, int bytes, void* self);
  static void Output(void* self, unsigned char* stream, int bytes);
  void capture(int channel, short* samples, int count);
  void output(short* samples, int count);

  AudioLimiter limiter_;
  std::vector<float> sum_;
  std::array<int, kMaxChannels> written_{};  // samples each channel has added in this buffer
  std::array<std::atomic<int>, kMaxChannels> volume_{};
  int channels_;
  bool attached_ = false;
};

}  // namespace rp
