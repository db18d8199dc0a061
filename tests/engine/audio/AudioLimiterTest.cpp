#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioLimiter.h"

namespace rp {
namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

// A stereo buffer of `voices` full-scale hits, each a decaying tone starting a little after the last,
// summed without any clipping: what a level's busy moment adds up to before it reaches the speaker.
std::vector<float> OverlappingHits(int voices, float seconds) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> mix(frames * 2, 0.0f);
  for (int v = 0; v < voices; ++v) {
    const std::size_t start = static_cast<std::size_t>(v) * frames / static_cast<std::size_t>(voices * 2);
    const float pitch = 110.0f * static_cast<float>(1 + v % 5);
    for (std::size_t f = start; f < frames; ++f) {
      const float t = static_cast<float>(f - start) / kRate;
      const float s = std::sin(2.0f * kPi * pitch * t) * std::exp(-4.0f * t);
      mix[2 * f] += s;
      mix[2 * f + 1] += s * 0.8f;
    }
  }
  return mix;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(AudioLimiterTest, NoMixOfOverlappingHitsLeavesFullScale) {
  for (const int voices : {1, 2, 8, 40, 112}) {
    std::vector<float> mix = OverlappingHits(voices, 2.0f);
    AudioLimiter limiter(kRate);
    // In pieces of a device buffer, as the mixer hands them over.
    for (std::size_t at = 0; at < mix.size(); at += 2048)
      limiter.process(mix.data() + at, std::min<std::size_t>(1024, (mix.size() - at) / 2), 2);
    EXPECT_LE(Peak(mix), limiter.ceiling() + 1e-6f) << voices << " voices";
  }
}

TEST(AudioLimiterTest, AQuietMixPassesUntouched) {
  std::vector<float> mix = OverlappingHits(2, 1.0f);
  for (float& s : mix) s *= 0.2f;
  const std::vector<float> before = mix;
  AudioLimiter limiter(kRate);
  limiter.process(mix.data(), mix.size() / 2, 2);
  EXPECT_EQ(mix, before);
  EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(AudioLimiterTest, AfterALoudBurstTheGainComesBackToUnity) {
  std::vector<float> loud(2000, 3.0f);
  AudioLimiter limiter(kRate, 0.97f, 0.1f);
  limiter.process(loud.data(), loud.size() / 2, 2);
  EXPECT_NEAR(limiter.gain(), 0.97f / 3.0f, 1e-4f);
  std::vector<float> silence(static_cast<std::size_t>(kRate) * 2, 0.0f);  // one second
  limiter.process(silence.data(), silence.size() / 2, 2);
  EXPECT_GT(limiter.gain(), 0.999f);
}

}  // namespace
}  // namespace rp
