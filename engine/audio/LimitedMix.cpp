/*
 * Gathers the channels' samples in a float buffer, where loud overlaps cannot saturate, and writes
 * the limited total back as 16-bit output. In each buffer the channel hooks run first and add to
 * the sum; the output hook then adds the mixer's own stream, limits the total and clears sum and
 * positions for the next buffer.
 */
#include "engine/audio/LimitedMix.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace rp {

namespace {
constexpr float kFullScale = 32768.0f;
}  // namespace

LimitedMix::LimitedMix(int sampleRate, int outputChannels)
    : limiter_(sampleRate), channels_(std::max(outputChannels, 1)) {
  for (auto& v : volume_) v.store(MIX_MAX_VOLUME);
  sum_.reserve(8192);
}

LimitedMix::~LimitedMix() {
  // The mixer holds a bare pointer to this object, so the hook must go before the object does.
  if (attached_) Mix_SetPostMix(nullptr, nullptr);
}

void LimitedMix::attach() {
  Mix_SetPostMix(&LimitedMix::Output, this);
  attached_ = true;
}

void LimitedMix::route(int channel) {
  if (channel < 0 || channel >= kMaxChannels) return;
  Mix_RegisterEffect(channel, &LimitedMix::Capture, nullptr, this);
}

void LimitedMix::setVolume(int channel, int volume) {
  if (channel >= 0 && channel < kMaxChannels) volume_[static_cast<std::size_t>(channel)].store(volume);
}

void LimitedMix::Capture(int channel, void* stream, int bytes, void* self) {
  static_cast<LimitedMix*>(self)->capture(channel, static_cast<short*>(stream), bytes / 2);
}

void LimitedMix::Output(void* self, unsigned char* stream, int bytes) {
  static_cast<LimitedMix*>(self)->output(reinterpret_cast<short*>(stream), bytes / 2);
}

void LimitedMix::capture(int channel, short* samples, int count) {
  if (channel < 0 || channel >= kMaxChannels || count <= 0) return;
  // A looping clip can deliver one buffer in several pieces, and each must land after the last:
  // with 600 samples written, 424 more fill places 600 to 1023.
  int& at = written_[static_cast<std::size_t>(channel)];
  const auto end = static_cast<std::size_t>(at + count);
  if (sum_.size() < end) sum_.resize(end, 0.0f);
  const float volume = static_cast<float>(volume_[static_cast<std::size_t>(channel)].load()) /
                       static_cast<float>(MIX_MAX_VOLUME);
  for (int i = 0; i < count; ++i) {
    // A sample of 16384 at volume 64 of 128 adds 0.25.
    sum_[static_cast<std::size_t>(at + i)] += static_cast<float>(samples[i]) / kFullScale * volume;
    samples[i] = 0;  // the mixer's own sum gets silence
  }
  at += count;
}

void LimitedMix::output(short* samples, int count) {
  if (count <= 0) return;
  const auto n = static_cast<std::size_t>(count);
  if (sum_.size() < n) sum_.resize(n, 0.0f);
  // What the mixer summed itself (music streamed outside the channels) joins the bus.
  for (std::size_t i = 0; i < n; ++i) sum_[i] += static_cast<float>(samples[i]) / kFullScale;
  limiter_.process(sum_.data(), n / static_cast<std::size_t>(channels_), channels_);
  // 1.0 becomes 32767, the largest short; scaling by 32768 would overflow it.
  for (std::size_t i = 0; i < n; ++i)
    samples[i] = static_cast<short>(std::lround(std::clamp(sum_[i], -1.0f, 1.0f) * 32767.0f));
  std::fill(sum_.begin(), sum_.end(), 0.0f);
  written_.fill(0);
}

}  // namespace rp
