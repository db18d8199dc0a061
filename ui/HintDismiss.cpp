/*
 * Looks each frame for a mouse button or touch that has just gone down and then has the menu close
 * its hints.
 */
#include "ui/HintDismiss.h"

#include "engine/input/Input.h"
#include "ui/MenuUI.h"

namespace rp {

void HintDismiss::Update() {
  bool pressed = Input::GetMouseButtonDown(0);
  for (int i = 0; i < Input::touchCount() && !pressed; ++i)
    pressed = Input::GetTouch(i).phase == TouchPhase::Began;
  if (!pressed) return;
  if (MenuUI* menu = MenuUI::Instance) menu->closeTutorial();
}

}  // namespace rp
