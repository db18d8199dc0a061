/*
 * Gives UI tests a running engine, a screen size and a pointer that goes through the real input
 * system. Pointer helpers inject one touch phase and then run one frame, so the UI has handled it
 * before the test goes on. What was drawn is read back from the display's overlay quads.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiWindow.h"
#include "tests/support/TestWorld.h"

namespace rp::test {

// An engine with a screen of a given size and a builder; the pointer is driven like a finger.
class UiFixture : public ::testing::Test {
 protected:
  void setScreen(int width, int height) { world.engine().system<Display>().setSize(width, height); }
  Input& input() { return world.engine().system<Input>(); }
  const std::vector<ScreenQuad>& overlay() { return world.engine().system<Display>().overlay(); }

  void press(Vector2 p) {
    input().injectPointer(TouchPhase::Began, p.x, p.y);
    world.frames(1);
  }
  void moveTo(Vector2 p) {
    input().injectPointer(TouchPhase::Moved, p.x, p.y);
    world.frames(1);
  }
  void release(Vector2 p) {
    input().injectPointer(TouchPhase::Ended, p.x, p.y);
    world.frames(1);
  }
  void tap(Vector2 p) {
    // The press and the release fall in separate frames, as a finger's would.
    press(p);
    release(p);
  }
  // The control's object must carry a UiRect, whose centre is where the tap lands.
  void tap(const Component* control) { tap(control->GetComponent<UiRect>()->screenCenter()); }

  // The overlay quad drawn with this picture, or null.
  const ScreenQuad* quadWithImage(const std::shared_ptr<const ImageRGBA>& image) {
    for (const ScreenQuad& q : overlay()) {
      // A null picture finds nothing, instead of matching a quad that has no image. The pointer
      // returned leads into the overlay list and holds only while that list is unchanged.
      if (image && q.image == image) return &q;
    }
    return nullptr;
  }

  TestWorld world;
  UiBuilder ui;
};

}  // namespace rp::test
