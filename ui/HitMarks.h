#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class Image;
class Text;

// What a tap on a foe looks like: a spark bursts where the finger struck and the damage dealt rises
// from there and fades. Listens to the field's TouchAttack; lives on a canvas of its own under the HUD.
// The marks run on unscaled time, as taps land while the game is paused too.
class HitMarks : public Behaviour {
 public:
  static constexpr float kSparkSeconds = 0.25f;
  static constexpr float kNumberSeconds = 0.9f;
  static constexpr float kRise = 120.0f;  // reference units over the number's life

  void Start() override;
  void LateUpdate() override;

  // A mark at this point of the field showing this damage.
  void Show(const Vector3& point, int damage);

  struct Mark {
    Vector3 point{0.0f};
    float age = 0.0f;
    Ref<Image> spark;
    Ref<Text> number;
  };
  const std::vector<Mark>& marks() const { return marks_; }

 private:
  Mark& freeMark();
  void place(Mark& mark, float scale);

  std::vector<Mark> marks_;
};

}  // namespace rp
