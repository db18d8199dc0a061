#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rp {

class UiRect;

// A window that opens with the trigger "show" (activates, then grows and fades in) and closes with
// "hide" (shrinks and fades out, then deactivates). It runs on unscaled time, because windows open
// while the game is frozen. The name mirrors an animation controller's SetTrigger so that callers read
// the same; a window switched off directly just disappears.
class UiWindow : public Behaviour {
 public:
  float showSeconds = 0.25f;
  float hideSeconds = 0.2f;
  // Scale of the scaleTarget at the closed end of the animation.
  float hiddenScale = 0.8f;
  // The part that grows and shrinks (a dialog panel over a backdrop); empty: the whole window.
  Ref<UiRect> scaleTarget;

  void SetTrigger(std::string_view trigger);

  // Active and not closing.
  bool isShown() const;
  bool isAnimating() const { return state_ != State::Idle; }
  bool closing() const { return state_ == State::Closing; }
  // What the layout applies this frame: alpha for the whole window, scale for scaleTarget.
  float visualAlpha() const;
  float visualScale() const;
  UiRect* scaleTargetRect() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Idle, Opening, Closing };
  State state_ = State::Idle;
  float progress_ = 1.0f;  // 0 closed … 1 open
};

}  // namespace rp
