#pragma once

#include "engine/Engine.h"

namespace rp {

class Text;

// Counts a number label up from 0 to its value, fast at first and slowing into the last digits, on
// unscaled time (the win window stops game time). A press anywhere shows the value at once, and the
// last frame always shows it exactly.
class CountUp : public Behaviour {
 public:
  static constexpr float kSeconds = 1.0f;

  Ref<Text> label;

  // Starts counting toward `value` from 0.
  void CountTo(int value);
  // Shows `value` at once and stops counting.
  void Show(int value);

  void Update() override;

 private:
  void write(int value);

  int _target = 0;
  float _elapsed = 0.0f;
  bool _counting = false;
};

}  // namespace rp
