/*
 * Draws whole and fractional numbers from a seeded generator. The static Random calls use the
 * current engine's source, so they share one sequence, which InitState restarts.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace rp {

int RandomSource::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // This distribution includes both ends, hence the minus one: range(0, 3) draws 0, 1 or 2. The
  // 64-bit type keeps the bounds clear of int overflow.
  std::uniform_int_distribution<std::int64_t> dist(minInclusive, static_cast<std::int64_t>(maxExclusive) - 1);
  return static_cast<int>(dist(engine_));
}

float RandomSource::value() {
  // Divide by the largest output so that 1 itself can come out.
  return static_cast<float>(static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max()));
}

float RandomSource::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
  return Engine::Current().random().range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
  return Engine::Current().random().range(minInclusive, maxInclusive);
}
float Random::value() {
  return Engine::Current().random().value();
}
void Random::InitState(std::uint32_t seed) {
  Engine::Current().random().seed(seed);
}

}  // namespace rp
