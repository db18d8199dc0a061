#pragma once

#include <initializer_list>
#include <vector>

namespace rp {

// A value along 0…1, blended linearly between keys (a size over a particle's life).
class FloatCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 1.0f;
  };

  FloatCurve() = default;
  FloatCurve(std::initializer_list<Key> keys);
  static FloatCurve Linear(float from, float to) { return {{0.0f, from}, {1.0f, to}}; }

  // 1 when the curve has no keys; the end keys hold beyond them.
  float evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace rp
