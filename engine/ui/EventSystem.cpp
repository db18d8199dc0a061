/*
 * Turns touches into presses, drags and clicks on controls, and typed text into edits of the
 * focused field. Pointers are handled before typing, so a touch that takes the focus away does so
 * before that frame's text is delivered. The pointer map remembers, by finger, the control a press
 * began on, and later phases go to that control even when the finger has left it. Hit tests run
 * against a UiTree built from the screen as it stands.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace rp {

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  // A press over a control stays with the screen and never reaches the world behind it.
  engine.system<Input>().setScreenControlTest([this](Vector2 p) { return isScreenPointOverControl(p); });
}

bool EventSystem::IsPointerOverGameObject() {
  Engine& engine = Engine::Current();
  const auto* events = engine.findSystem<EventSystem>();
  return events != nullptr && events->isScreenPointOverControl(Input::mousePosition());
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
  Engine& engine = Engine::Current();
  const auto* events = engine.findSystem<EventSystem>();
  if (events == nullptr) return false;
  for (const Touch& t : engine.system<Input>().touches()) {
    if (t.fingerId == fingerId) return events->isScreenPointOverControl(t.position);
  }
  return false;
}

bool EventSystem::isScreenPointOverControl(Vector2 screen) const {
  // Each call builds a new tree, so the answer fits the present controls at the price of a full
  // build. A negative index means nothing was hit.
  return UiTree::Build(engine_).raycast(screen) >= 0;
}

bool EventSystem::isPressed(const Selectable& control) const {
  return std::any_of(pointers_.begin(), pointers_.end(), [&](const auto& entry) {
    // A held control stops counting as pressed while the finger is off it and counts again when
    // the finger slides back.
    return entry.second.inside && entry.second.pressed.get() == &control;
  });
}

InputField* EventSystem::focusedField() const {
  return focused_.get();
}

void EventSystem::focus(InputField* field) {
  if (focused_.get() == field) return;
  InputField* previous = focused_.get();
  focused_ = field;
  focusTime_ = engine_.clock().unscaledTime;
  engine_.system<Input>().setTextInputActive(field != nullptr);
  // Runs last, when the new focus is already in place: a listener that calls focus() itself is not
  // overwritten afterwards.
  if (previous != nullptr) previous->onEndEdit.Invoke(previous->text());
}

void EventSystem::onFrameStart() {
  handlePointers();
  handleTyping();
}

void EventSystem::handlePointers() {
  const std::vector<Touch> touches = engine_.system<Input>().touches();
  // Forget pointers that are gone without an end (the input system drops them after their last frame).
  std::erase_if(pointers_, [&](const auto& entry) {
    return std::none_of(touches.begin(), touches.end(),
                        [&](const Touch& t) { return t.fingerId == entry.first; });
  });
  // Comes after the clean-up above, so a frame without touches still forgets old pointers.
  if (touches.empty()) return;
  // Laid out on first need and again after any control's call, which may change the screen.
  std::optional<UiTree> tree;
  auto layout = [&]() -> const UiTree& {
    if (!tree) tree.emplace(UiTree::Build(engine_));
    return *tree;
  };
  auto controlAt = [&](Vector2 p) -> int {
    const int hit = layout().raycast(p);
    return hit >= 0 ? layout().selectableAt(hit) : -1;
  };

  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Began) {
      const int at = controlAt(t.position);
      Selectable* control = at >= 0 ? layout().node(at).selectable : nullptr;
      // A press on anything but the focused field, empty screen included, ends its editing.
      if (focused_ && focused_.get() != control) {
        focus(nullptr);
        tree.reset();
      }
      PointerState& state = pointers_[t.fingerId];
      state = {};
      if (control != nullptr && control->interactable && layout().node(at).interactable &&
          !layout().node(at).closing) {
        state.pressed = control;
        state.inside = true;
        control->onPointerDown(layout().node(at), t.position);
        tree.reset();
      }
      continue;
    }
    auto found = pointers_.find(t.fingerId);
    if (found == pointers_.end()) continue;
    Selectable* control = found->second.pressed.get();
    // The press began on no usable control, or its control has since gone. The finger is then
    // ignored until it begins again, so sliding onto a button does not press it.
    if (control == nullptr) {
      pointers_.erase(found);
      continue;
    }
    const int at = controlAt(t.position);
    found->second.inside = at >= 0 && layout().node(at).selectable == control;
    // Looked up by the control itself and not by the hit, because a drag goes on outside the
    // control's area. A negative index means the control is no longer laid out.
    const int own = layout().indexOf(control->gameObject());
    const bool usable =
        own >= 0 && control->interactable && layout().node(own).interactable && !layout().node(own).closing;
    if (t.phase == TouchPhase::Moved) {
      if (usable) {
        control->onPointerDrag(layout().node(own), t.position);
        tree.reset();
      }
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      // A cancelled touch, a release outside the control or a control locked since the press ends
      // the press without a click.
      const bool click = t.phase == TouchPhase::Ended && found->second.inside && usable;
      // Erased before the click is delivered, so isPressed() is already false for this finger
      // inside the listeners and the iterator is not used after they run.
      pointers_.erase(found);
      if (click) {
        control->onPointerClick();
        tree.reset();
      }
    }
  }
}

void EventSystem::handleTyping() {
  InputField* field = focused_.get();
  if (field == nullptr) return;
  // Checked even when nothing was typed, so a field that is hidden or locked loses the focus at
  // the next frame start.
  if (!field->gameObject()->activeInHierarchy() || !field->IsInteractable()) {
    focus(nullptr);
    return;
  }
  const std::string& typed = Input::inputString();
  // A true result from type() ends the editing, as Escape does below.
  if (!typed.empty() && field->type(typed)) {
    focus(nullptr);
    return;
  }
  // Leaves through focus() like the other ways out, so onEndEdit still receives the text as it
  // stands.
  if (Input::GetKeyDown(Key::Escape)) focus(nullptr);
}

}  // namespace rp
