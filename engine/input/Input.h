#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/PointerRaycaster.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace rp {

class Engine;
class GameObject;

// Keyboard, mouse, touches and the window's events. Events (from SDL, or injected by tests and the
// autoplayer) queue up and take effect together at the start of the next frame, so every behaviour of
// a frame sees the same state and an edge (key down, key up, touch began) lasts exactly one frame.
//
// Positions are pixels with the origin at the bottom left of the screen. On a desktop the left mouse
// button is the first touch; on a phone the first finger is mouse button 0.
class Input : public EngineSystem {
 public:
  // The source id of the mouse in injectPointer; fingers use any other id.
  static constexpr std::int64_t kMouse = InputEvent::kMouse;

  explicit Input(Engine& engine);
  ~Input() override;

  // --- what behaviours read ---------------------------------------------------------------------------
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  // The device's back key (Escape on a keyboard) was released this frame.
  static bool GetBackKeyUp() { return GetKeyUp(Key::Escape); }
  static bool anyKeyDown();

  static int touchCount();
  // Touch `index` of this frame (0 … touchCount()-1); a default touch with a warning otherwise.
  static Touch GetTouch(int index);

  // 0 left (or the first finger), 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  // Text typed this frame in UTF-8; a backspace is '\b' and Enter is '\n'.
  static const std::string& inputString();

  const std::vector<Touch>& touches() const { return touches_; }
  // The app is in the background (its window minimised).
  bool appPaused() const { return paused_; }

  // --- events -----------------------------------------------------------------------------------------
  // Translates one SDL event into the queue (the frame start polls SDL itself while video runs).
  void handleSdlEvent(const SDL_Event& event);

  void injectKey(Key key, bool down);
  // Began presses, Moved moves and Ended (or Canceled) lifts the pointer `source` at (x, y).
  void injectPointer(TouchPhase phase, float x, float y, std::int64_t source = kMouse);
  // The mouse moving with no button held.
  void injectMouseMove(float x, float y);
  // The right (1) or middle (2) button; button 0 goes through injectPointer.
  void injectMouseButton(int button, bool down);
  void injectText(std::string utf8);
  // The window's drawable size in pixels.
  void injectResize(int width, int height);
  void injectFocus(bool focused);
  void injectMinimized(bool minimized);
  void injectQuit();

  // --- wiring -----------------------------------------------------------------------------------------
  // The world under the pointer, for OnMouseDown/Drag/Up. Without one, no object gets pointer calls.
  void setPointerRaycaster(std::unique_ptr<PointerRaycaster> raycaster) { raycaster_ = std::move(raycaster); }
  // Whether a screen point is over an on-screen control; a press there does not reach the world.
  void setScreenControlTest(std::function<bool(Vector2)> test) { overScreenControl_ = std::move(test); }
  // Asks the platform for text entry (the on-screen keyboard on a phone) while an input field is edited.
  void setTextInputActive(bool active);
  // The object that took the last press and receives drags until the release, if any.
  GameObject* pressedObject() const { return worldPress_.get(); }

  // --- recording and playback -------------------------------------------------------------------------
  // Called at the start of every frame with the events that came in since the last one, before they take
  // effect.
  void setFrameObserver(std::function<void(const std::vector<InputEvent>&)> observer) {
    observer_ = std::move(observer);
  }
  // Playing a recorded session back: injections (the autoplayer's, a test's) are dropped; only recorded
  // events come in.
  void setPlayback(bool playback) { playback_ = playback; }
  void queueRecorded(InputEvent event) { queue_.push_back(std::move(event)); }

  int order() const override { return -900; }
  void onFrameStart() override;

 private:
  using Event = InputEvent;
  struct Pointer {
    std::int64_t source = kMouse;
    Touch touch;
    bool changed = false;  // began, moved or ended during this frame's events
  };

  void beginFrame();
  void applyQueue();
  void enqueue(Event event);
  // False when the event must wait for the next frame (a pointer released in the frame it went down).
  bool apply(const Event& event);
  void setKey(Key key, bool down, bool repeat);
  bool pointerDown(std::int64_t source, Vector2 position);
  void pointerMove(std::int64_t source, Vector2 position);
  bool pointerUp(std::int64_t source, Vector2 position, bool canceled);
  void setMouseButton(int button, bool down);
  void releaseEverything();
  void setPaused(bool paused);
  void dispatchWorldPointer();
  Pointer* findPointer(std::int64_t source);
  int freeFingerId() const;
  Vector2 sdlToScreen(std::uint32_t windowId, int x, int y) const;
  void rebuildTouches();

  Engine& engine_;
  std::vector<Event> queue_;
  std::array<bool, kKeyCount> held_{};
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> up_{};
  std::array<bool, 3> mouseHeld_{};
  std::array<bool, 3> mouseDown_{};
  std::array<bool, 3> mouseUp_{};
  Vector2 mousePosition_{0.0f};
  std::vector<Pointer> pointers_;
  std::vector<Touch> touches_;
  // The pointer that stands in for mouse button 0 (the mouse, or the first finger down).
  std::int64_t primarySource_ = 0;
  bool hasPrimary_ = false;
  std::string text_;
  bool paused_ = false;
  std::unique_ptr<PointerRaycaster> raycaster_;
  std::function<bool(Vector2)> overScreenControl_;
  Ref<GameObject> worldPress_;
  std::function<void(const std::vector<InputEvent>&)> observer_;
  bool playback_ = false;
  // Events left in the queue by the last frame, already seen by the observer.
  std::size_t carried_ = 0;
};

}  // namespace rp
