#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/EngineSystem.h"

namespace rp {

class Engine;

// Integers read back from the save, held to the range the game counts in. A damaged or hand-edited save
// can hold any 32-bit value, and the game adds to what it reads (the level plus one, the reward plus a
// win's draw, a bonus plus a hit), so a value outside its range reads as the nearest end of it, with one
// warning per key and run. Nothing is written back: the game's next write of the key holds a sane value.
class SavedInt : public EngineSystem {
 public:
  struct Range {
    std::int32_t low;
    std::int32_t high;
  };
  static constexpr Range kLevel{0, 1'000'000};       // the level counter and the upgrade levels
  static constexpr Range kCount{0, 1'000'000'000};   // attempts and trips counted by the screens
  static constexpr Range kAmount{0, 1'000'000'000};  // gold and gems; twice as much still fits an int
  static constexpr Range kDamage{0, 1'000'000};      // bonus damage of spells, effects and taps

  explicit SavedInt(Engine& /*engine*/) {}

  // The saved integer (or `fallback` when absent), held to `range`.
  static std::int32_t Get(const std::string& key, Range range, std::int32_t fallback = 0);
  // A value computed from saved ones, held to `range` before it is shown or saved.
  static std::int32_t Hold(std::int64_t value, Range range);
  // A saved float (the gold balance) in whole units: truncated toward zero and kept inside int range
  // however large it has grown.
  static std::int32_t Truncated(const std::string& key);

 private:
  std::set<std::string> warned_;
};

}  // namespace rp
