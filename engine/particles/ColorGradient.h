#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Color.h"

namespace rp {

// Colours (alpha included) along 0…1, blended linearly between keys.
class ColorGradient {
 public:
  struct Key {
    float time = 0.0f;
    Color color;
  };

  ColorGradient() = default;
  ColorGradient(std::initializer_list<Key> keys);

  // White when the gradient has no keys; the end keys hold beyond them.
  Color evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace rp
