#pragma once

#include <cstddef>

namespace rp {

// Keeps a mix of many sounds inside full scale. A sample that would pass the ceiling lowers the gain at
// once, just enough (so the output never clips and quiet passages are untouched), and the gain then
// creeps back to unity over the release time. The channels of a frame share one gain, so the stereo
// picture does not wander.
class AudioLimiter {
 public:
  explicit AudioLimiter(int sampleRate, float ceiling = 0.97f, float releaseSeconds = 0.3f);

  // Limits `frames` interleaved frames of `channels` samples in place (1.0 is full scale).
  void process(float* samples, std::size_t frames, int channels);
  float gain() const { return gain_; }
  float ceiling() const { return ceiling_; }

 private:
  float ceiling_;
  float release_;  // the part of the way back to unity the gain goes each frame
  float gain_ = 1.0f;
};

}  // namespace rp
