#pragma once

#include <cstdint>
#include <random>

namespace rp {

// The engine's seeded random source.
class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 1) : engine_(seed) {}
  void seed(std::uint32_t seed) { engine_.seed(seed); }
  // minInclusive … maxExclusive − 1; minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // minInclusive … maxInclusive, both ends included.
  float range(float minInclusive, float maxInclusive);
  // 0 … 1, both included.
  float value();

 private:
  std::mt19937 engine_;
};

// The running engine's random source, as the behaviours use it.
class Random {
 public:
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static void InitState(std::uint32_t seed);
};

}  // namespace rp
