/*
 * Reads saved numbers and clamps them into a range, so that later sums stay within what an int
 * holds. The set of keys already warned about lives in the engine's system object, which the
 * static Get looks up.
 */
#include "services/save/SavedInt.h"

#include <algorithm>

#include "engine/Engine.h"

namespace rp {

std::int32_t SavedInt::Get(const std::string& key, Range range, std::int32_t fallback) {
  const std::int32_t stored = PlayerPrefs::GetInt(key, fallback);
  const std::int32_t held = Hold(stored, range);
  if (held != stored && Engine::Current().system<SavedInt>().warned_.insert(key).second) {
    Debug::LogWarning("saved '" + key + "' is " + std::to_string(stored) + ", outside " +
                      std::to_string(range.low) + " to " + std::to_string(range.high) + "; reading it as " +
                      std::to_string(held));
  }
  return held;
}

std::int32_t SavedInt::Truncated(const std::string& key) {
  const float value = PlayerPrefs::GetFloat(key);
  // The negated test also catches NaN, which fails every comparison; casting NaN or an
  // out-of-range float to int is undefined.
  if (!(value > -2147483520.0f)) return value != value ? 0 : INT32_MIN;
  if (value >= 2147483520.0f) return INT32_MAX;
  return static_cast<std::int32_t>(value);
}

// Takes 64 bits so that a sum past the int range arrives whole and is clamped before it is
// narrowed.
std::int32_t SavedInt::Hold(std::int64_t value, Range range) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, range.low, range.high));
}

}  // namespace rp
