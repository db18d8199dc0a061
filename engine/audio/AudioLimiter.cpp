/*
 * Applies one smoothed gain to interleaved float frames, carrying it over from one call to the
 * next.
 */
#include "engine/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace rp {

AudioLimiter::AudioLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(std::clamp(ceiling, 0.01f, 1.0f)) {
  const float frames =
      std::max(1.0f, static_cast<float>(std::max(sampleRate, 1)) * std::max(releaseSeconds, 0.0f));
  // After `frames` frames the gain has come back most of the way (1 − 1/e).
  release_ = 1.0f - std::exp(-1.0f / frames);
}

void AudioLimiter::process(float* samples, std::size_t frames, int channels) {
  if (samples == nullptr || channels <= 0) return;
  const auto width = static_cast<std::size_t>(channels);
  for (std::size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * width;
    float peak = 0.0f;
    for (std::size_t c = 0; c < width; ++c) peak = std::max(peak, std::abs(frame[c]));
    // Recovery comes before the peak test, so the raised gain is still checked against this frame.
    gain_ += (1.0f - gain_) * release_;
    // With a ceiling of 0.97, a peak of 1.94 sets the gain to 0.5.
    if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
    for (std::size_t c = 0; c < width; ++c) frame[c] *= gain_;
  }
}

}  // namespace rp
