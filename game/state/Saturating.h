#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rp {

// Integer sums and products that stop at the ends of int instead of wrapping (signed overflow is
// undefined): health that many hits bring down, or a bomber's health grown with the level.
class Saturating {
 public:
  static int Sub(int a, int b) { return Clamp(std::int64_t{a} - b); }
  static int Mul(int a, int b) { return Clamp(std::int64_t{a} * b); }

 private:
  static int Clamp(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
};

}  // namespace rp
