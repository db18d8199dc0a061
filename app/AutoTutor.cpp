/*
 * Walks through the tutorial by injecting pointer events, one call of step() per frame. A call
 * first waits out any settling time, then restarts the patience count if the tutorial's counter
 * has moved, and then taps the current control, fires the catapult when the step has no target, or
 * presses the skip button once the step has lasted too long. Shots go through AutoSwiper while a
 * swipe catapult is active and through the small drag state machine otherwise; both keep their
 * state between calls, since a gesture spans several frames.
 */
#include "app/AutoTutor.h"

#include <fmt/format.h>

#include "app/CatapultAim.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/catapult/CanonController.h"
#include "ui/Tutorial.h"

namespace rp {

namespace {

// Where the tutorial's shot goes: the middle of the road the attackers will come along.
const Vector3 kFirstShot(10.0f, 0.0f, 21.0f);

}  // namespace

void AutoTutor::tapAt(Vector2 screen) {
  Input& input = engine_.system<Input>();
  input.injectPointer(TouchPhase::Began, screen.x, screen.y);
  input.injectPointer(TouchPhase::Ended, screen.x, screen.y);
  waitFrames_ = kSettleFrames;
}

bool AutoTutor::step() {
  if (!Tutorial::Running()) return false;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return true;
  }
  const Tutorial& tutorial = *Tutorial::Instance;
  // Each tutorial step gets its own patience of 300 frames; settling frames return above and do
  // not count towards it.
  if (tutorial._counter != step_) {
    step_ = tutorial._counter;
    stepFrames_ = 0;
  }
  if (++stepFrames_ > kPatienceFrames) return skip();
  if (tutorial.stepTarget() == nullptr) return shoot();
  return tapStepControl();
}

// A player who cannot get on (a price the balance does not reach, a control out of reach) skips.
bool AutoTutor::skip() {
  const Tutorial& tutorial = *Tutorial::Instance;
  // Reset before the button is looked up, so when it cannot be pressed the next attempt comes only
  // after another full patience period.
  stepFrames_ = 0;
  const Button* button = tutorial._skipButton ? tutorial._skipButton->GetComponent<Button>() : nullptr;
  if (button == nullptr || !button->gameObject()->activeInHierarchy() || !button->IsInteractable())
    return true;
  ++skips_;
  Debug::Log(fmt::format("autoplay: step {} of the tutorial does not go on; skipping it", tutorial._counter));
  tapAt(button->rect()->screenCenter());
  return true;
}

bool AutoTutor::tapStepControl() {
  const UiRect* target = Tutorial::Instance->stepTarget();
  const Button* control = target->GetComponent<Button>();
  // A control that cannot be pressed yet is looked at again on the next call, until patience runs
  // out.
  if (control != nullptr && control->gameObject()->activeInHierarchy() && control->IsInteractable())
    tapAt(target->screenCenter());
  return true;
}

// The last step: the first shot of the catapult ends the tutorial.
bool AutoTutor::shoot() {
  if (CanonController* swipe = CanonController::Instance;
      swipe != nullptr && swipe->gameObject()->activeInHierarchy()) {
    swiper_.stepAt(engine_, kFirstShot);
    return true;
  }
  drag();
  return true;
}

// Sends one event per call, so that press, move and release fall in separate frames.
bool AutoTutor::drag() {
  Input& input = engine_.system<Input>();
  switch (drag_) {
    case Drag::Pressed:
      input.injectPointer(TouchPhase::Moved, dragTo_.x, dragTo_.y);
      drag_ = Drag::Moved;
      return true;
    case Drag::Moved:
      input.injectPointer(TouchPhase::Ended, dragTo_.x, dragTo_.y);
      drag_ = Drag::None;
      waitFrames_ = kSettleFrames;
      return true;
    case Drag::None:
      break;
  }
  // Both points are needed before the press; if either is missing nothing is injected and the next
  // call starts over.
  const std::optional<Vector2> from = CatapultAim::MarkerScreenPoint();
  const std::optional<Vector2> to = CatapultAim::ScreenPointOver(kFirstShot);
  if (!from || !to) return false;
  dragTo_ = *to;
  input.injectPointer(TouchPhase::Began, from->x, from->y);
  drag_ = Drag::Pressed;
  return true;
}

}  // namespace rp
