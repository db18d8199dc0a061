/*
 * Turns SDL and injected events into one steady picture of keys, mouse buttons, pointers and typed
 * text for each frame. Events gather in a single queue, and onFrameStart applies them in order,
 * stopping at the first one that has to wait for the next frame. The held arrays last between
 * frames, while the down and up arrays, the text and the finished pointers are cleared before the
 * queue is applied. Mouse button 0 follows one primary pointer, so mouse and touch share the same
 * path. Window events go on to the display or the engine, and a press is finally offered to the
 * world.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Display.h"

namespace rp {

namespace {

// The three range cases work by offset, so the letters, the digits and F1 to F12 must each stay an
// unbroken run in Key, in SDL's order. For example SDLK_c is SDLK_a + 2 and becomes Key::A + 2,
// which is Key::C. Keys without a counterpart give Key::None, which handleSdlEvent drops.
Key KeyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back key
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    default:
      return Key::None;
  }
}

std::size_t KeyIndex(Key key) {
  return static_cast<std::size_t>(key);
}

// None and Count are both outside the range, so a key that passes is a valid index into arrays of
// kKeyCount entries. The static reads test this before they index, and simply answer false for
// anything else.
bool ValidKey(Key key) {
  return key > Key::None && key < Key::Count;
}

Input& Current() {
  return Engine::Current().system<Input>();
}

// SDL counts left, middle, right, whereas here right is 1 and middle is 2, so the numbers can't be
// passed through. Extra buttons give -1, and the caller ignores them.
int SdlButton(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine) {}

Input::~Input() = default;

// --- static reads --------------------------------------------------------------------------------------

bool Input::GetKey(Key key) {
  return ValidKey(key) && Current().held_[KeyIndex(key)];
}
bool Input::GetKeyDown(Key key) {
  return ValidKey(key) && Current().down_[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) {
  return ValidKey(key) && Current().up_[KeyIndex(key)];
}

// A first touch counts as well, because pointerDown presses mouse button 0 for the primary
// pointer. Keys that are merely still held do not count.
bool Input::anyKeyDown() {
  const Input& in = Current();
  return std::any_of(in.down_.begin(), in.down_.end(), [](bool b) { return b; }) ||
         std::any_of(in.mouseDown_.begin(), in.mouseDown_.end(), [](bool b) { return b; });
}

int Input::touchCount() {
  return static_cast<int>(Current().touches_.size());
}

// Returns a copy. With two touches the indexes 0 and 1 are good; -1 or 2 logs a warning and gives
// a default touch, whose fingerId is -1 and whose phase is Canceled.
Touch Input::GetTouch(int index) {
  const Input& in = Current();
  if (index < 0 || index >= static_cast<int>(in.touches_.size())) {
    Debug::LogWarning("Input::GetTouch: no touch " + std::to_string(index) + " (there are " +
                      std::to_string(in.touches_.size()) + ")");
    return Touch{};
  }
  return in.touches_[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) {
  return button >= 0 && button < 3 && Current().mouseHeld_[button];
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < 3 && Current().mouseDown_[button];
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < 3 && Current().mouseUp_[button];
}
Vector2 Input::mousePosition() {
  return Current().mousePosition_;
}
// The reference is to the live buffer, which beginFrame empties, so copy the text to keep it
// beyond this frame.
const std::string& Input::inputString() {
  return Current().text_;
}

// --- injection -----------------------------------------------------------------------------------------

void Input::injectKey(Key key, bool down) {
  if (!ValidKey(key)) {
    Debug::LogWarning("Input::injectKey: not a key");
    return;
  }
  Event e;
  e.kind = Event::Kind::Key;
  e.key = key;
  e.down = down;
  enqueue(std::move(e));
}

// The event carries only a kind, and the phase the touch finally shows is worked out when the
// event is applied: several moves in a frame become one Moved, or stay Began if the press came in
// that frame.
void Input::injectPointer(TouchPhase phase, float x, float y, std::int64_t source) {
  Event e;
  e.source = source;
  e.position = {x, y};
  switch (phase) {
    case TouchPhase::Began:
      e.kind = Event::Kind::PointerDown;
      break;
    case TouchPhase::Moved:
      e.kind = Event::Kind::PointerMove;
      break;
    case TouchPhase::Ended:
      e.kind = Event::Kind::PointerUp;
      break;
    case TouchPhase::Canceled:
      e.kind = Event::Kind::PointerUp;
      e.down = true;  // marks a cancel
      break;
    case TouchPhase::Stationary:
      return;  // holding still needs no event
  }
  enqueue(std::move(e));
}

void Input::injectMouseMove(float x, float y) {
  Event e;
  e.kind = Event::Kind::MouseMove;
  e.position = {x, y};
  enqueue(std::move(e));
}

void Input::injectMouseButton(int button, bool down) {
  // Button 0 is turned away because it belongs to the primary pointer; pressing it here would
  // leave a held button with no touch behind it.
  if (button < 1 || button > 2) {
    Debug::LogWarning("Input::injectMouseButton: button " + std::to_string(button) +
                      " is not the right (1) or middle (2) button");
    return;
  }
  Event e;
  e.kind = Event::Kind::MouseButton;
  e.button = button;
  e.down = down;
  enqueue(std::move(e));
}

void Input::injectText(std::string utf8) {
  Event e;
  e.kind = Event::Kind::Text;
  e.text = std::move(utf8);
  enqueue(std::move(e));
}

void Input::injectResize(int width, int height) {
  Event e;
  e.kind = Event::Kind::Resize;
  e.width = width;
  e.height = height;
  enqueue(std::move(e));
}

void Input::injectFocus(bool focused) {
  Event e;
  e.kind = Event::Kind::Focus;
  e.down = focused;
  enqueue(std::move(e));
}

void Input::injectMinimized(bool minimized) {
  Event e;
  e.kind = Event::Kind::Minimize;
  e.down = minimized;
  enqueue(std::move(e));
}

void Input::injectQuit() {
  Event e;
  e.kind = Event::Kind::Quit;
  enqueue(std::move(e));
}

// --- SDL -----------------------------------------------------------------------------------------------

Vector2 Input::sdlToScreen(std::uint32_t windowId, int x, int y) const {
  // Mouse coordinates are in window units; the screen is in drawable pixels (they differ on high-DPI).
  float sx = 1.0f;
  float sy = 1.0f;
  // If SDL doesn't know the window, or reports an empty size, the scale stays at 1 and there is no
  // division by zero.
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0;
    int h = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    if (w > 0 && h > 0 && pw > 0 && ph > 0) {
      sx = static_cast<float>(pw) / static_cast<float>(w);
      sy = static_cast<float>(ph) / static_cast<float>(h);
    }
  }
  const Display& display = engine_.system<Display>();
  const float height = static_cast<float>(display.surfaceHeight());
  // SDL counts y downwards from the top, so it is flipped. In a window of 800x600 units with a
  // surface of 1600x1200 pixels, the point (10, 0) becomes (20, 1199) before the view offset is
  // taken off.
  return Vector2(static_cast<float>(x) * sx, height - 1.0f - static_cast<float>(y) * sy) -
         display.viewOffset();
}

void Input::handleSdlEvent(const SDL_Event& event) {
  Event e;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      e.kind = Event::Kind::Key;
      e.key = KeyFromSdl(event.key.keysym.sym);
      // Key::None must not reach the queue, since setKey uses the key as an array index without
      // checking it.
      if (e.key == Key::None) return;
      e.down = event.type == SDL_KEYDOWN;
      e.repeat = event.key.repeat != 0;
      break;
    case SDL_TEXTINPUT:
      e.kind = Event::Kind::Text;
      e.text = event.text.text;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry it already
      const int button = SdlButton(event.button.button);
      if (button < 0) return;
      e.position = sdlToScreen(event.button.windowID, event.button.x, event.button.y);
      if (button == 0) {
        e.kind = event.type == SDL_MOUSEBUTTONDOWN ? Event::Kind::PointerDown : Event::Kind::PointerUp;
        e.source = kMouse;
      } else {
        e.kind = Event::Kind::MouseButton;
        e.button = button;
        e.down = event.type == SDL_MOUSEBUTTONDOWN;
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      e.position = sdlToScreen(event.motion.windowID, event.motion.x, event.motion.y);
      // Motion with the left button held moves the mouse's pointer, and with it the touch; any
      // other motion moves only the mouse position.
      e.kind =
          (event.motion.state & SDL_BUTTON_LMASK) != 0 ? Event::Kind::PointerMove : Event::Kind::MouseMove;
      e.source = kMouse;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse
      const Display& display = engine_.system<Display>();
      // Finger coordinates run from 0 to 1 with y downwards, so they are scaled by the surface
      // size and flipped: y = 0.25 on a surface 1200 pixels high gives 900 before the view offset.
      e.position = Vector2(event.tfinger.x * static_cast<float>(display.surfaceWidth()),
                           (1.0f - event.tfinger.y) * static_cast<float>(display.surfaceHeight())) -
                   display.viewOffset();
      // A finger whose id happens to be -1 would pass for the mouse, so it becomes -2.
      e.source = event.tfinger.fingerId == kMouse ? kMouse - 1 : event.tfinger.fingerId;
      e.kind = event.type == SDL_FINGERDOWN ? Event::Kind::PointerDown
               : event.type == SDL_FINGERUP ? Event::Kind::PointerUp
                                            : Event::Kind::PointerMove;
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          e.kind = Event::Kind::Resize;
          // These sizes are in window units and serve only as a fallback; when the window is
          // found, its size in pixels replaces them.
          e.width = event.window.data1;
          e.height = event.window.data2;
          if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID))
            SDL_GetWindowSizeInPixels(window, &e.width, &e.height);
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          e.kind = Event::Kind::Focus;
          e.down = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          break;
        // SDL may also report a restore for a window that was never minimised; setPaused ignores a
        // state that has not changed.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          e.kind = Event::Kind::Minimize;
          e.down = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
          break;
        default:
          return;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      e.kind = Event::Kind::Minimize;
      e.down = event.type == SDL_APP_WILLENTERBACKGROUND;
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      e.kind = Event::Kind::Quit;
      break;
    default:
      return;
  }
  enqueue(std::move(e));
}

void Input::setTextInputActive(bool active) {
  // Without SDL video, as in a headless run, there is no text input to switch.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// --- the frame -----------------------------------------------------------------------------------------

void Input::enqueue(Event event) {
  // Both SDL and injected events come through here and are dropped during playback. queueRecorded
  // adds to the queue directly, which is how recorded events still get in.
  if (!playback_) queue_.push_back(std::move(event));
}

// The order matters: the observer must see new events before applyQueue removes them, and the
// edges of the last frame must be cleared before new ones are set. The touches are rebuilt before
// the world is told of a press, so that OnMouseDown and the others read this frame's touches.
void Input::onFrameStart() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handleSdlEvent(event);
  }
  // Events held back from the last frame sit at the front and were observed then. With 2 carried
  // over and 5 in the queue, only the last 3 are passed on, so none is recorded twice.
  if (observer_)
    observer_(std::vector<InputEvent>(queue_.begin() + static_cast<std::ptrdiff_t>(carried_), queue_.end()));
  beginFrame();
  applyQueue();
  // Taken before the pointer calls below, so that an event injected from one of them counts as new
  // in the next frame.
  carried_ = queue_.size();
  rebuildTouches();
  dispatchWorldPointer();
}

void Input::beginFrame() {
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  text_.clear();
  // A lifted pointer stays in the list for the frame of its release so that behaviours can see it
  // end. Removing it here frees its finger id and lets the same source press again.
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                 [](const Pointer& p) {
                                   return p.touch.phase == TouchPhase::Ended ||
                                          p.touch.phase == TouchPhase::Canceled;
                                 }),
                  pointers_.end());
  for (Pointer& p : pointers_) {
    // Leaving Began behind is also what lets a postponed release through in pointerUp.
    p.touch.phase = TouchPhase::Stationary;
    p.touch.deltaPosition = Vector2(0.0f);
    p.changed = false;
  }
}

// Stops at the first event that must wait and keeps everything behind it, so order is never
// broken. For a queue of press, release, key on a new pointer, the press is applied, the release
// is refused because the touch has just begun, and the key waits too. The next frame applies both.
void Input::applyQueue() {
  std::size_t done = 0;
  while (done < queue_.size()) {
    if (!apply(queue_[done])) break;
    ++done;
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(done));
}

bool Input::apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Key:
      setKey(e.key, e.down, e.repeat);
      return true;
    case Event::Kind::Text:
      text_ += e.text;
      return true;
    case Event::Kind::PointerDown:
      return pointerDown(e.source, e.position);
    case Event::Kind::PointerMove:
      pointerMove(e.source, e.position);
      return true;
    case Event::Kind::PointerUp:
      return pointerUp(e.source, e.position, e.down);
    case Event::Kind::MouseMove:
      // While a finger is the primary pointer, a moving mouse must not pull the position away from
      // it.
      if (!hasPrimary_ || primarySource_ == kMouse) mousePosition_ = e.position;
      return true;
    case Event::Kind::MouseButton:
      setMouseButton(e.button, e.down);
      return true;
    case Event::Kind::Resize:
      // An unusable size is still reported as handled; returning false would leave it at the front
      // and block the queue for good.
      if (e.width <= 0 || e.height <= 0) {
        Debug::LogWarning("Input: ignoring a window size of " + std::to_string(e.width) + "x" +
                          std::to_string(e.height));
        return true;
      }
      engine_.system<Display>().setSize(e.width, e.height);
      return true;
    case Event::Kind::Focus:
      if (!e.down) releaseEverything();  // no release would arrive for what was held
      engine_.sendApplicationFocus(e.down);
      return true;
    case Event::Kind::Minimize:
      setPaused(e.down);
      return true;
    case Event::Kind::Quit:
      engine_.quit();
      return true;
  }
  return true;
}

// Edges are set only when the held state changes. A key pressed and released within one frame ends
// up not held, but with both its down and up edges set, so GetKeyDown still catches the tap
// although GetKey is false.
void Input::setKey(Key key, bool down, bool repeat) {
  const std::size_t i = KeyIndex(key);
  if (down) {
    // Held keys repeat as typed characters for text fields, not as new presses.
    if (key == Key::Backspace) text_ += '\b';
    if (key == Key::Enter) text_ += '\n';
    // A second press without a release is treated like a repeat and gives no new edge.
    if (repeat || held_[i]) return;
    held_[i] = true;
    down_[i] = true;
  } else if (held_[i]) {
    held_[i] = false;
    up_[i] = true;
  }
}

Input::Pointer* Input::findPointer(std::int64_t source) {
  for (Pointer& p : pointers_) {
    if (p.source == source) return &p;
  }
  return nullptr;
}

// Gives the lowest id not in use: with 0 and 2 taken, the answer is 1. The loop ends because the
// list of pointers is finite. A lifted pointer keeps its id until beginFrame removes it.
int Input::freeFingerId() const {
  for (int id = 0;; ++id) {
    const bool used = std::any_of(pointers_.begin(), pointers_.end(),
                                  [id](const Pointer& p) { return p.touch.fingerId == id; });
    if (!used) return id;
  }
}

bool Input::pointerDown(std::int64_t source, Vector2 position) {
  if (Pointer* existing = findPointer(source)) {
    // Lifted earlier in this frame: the new press belongs to the next frame.
    if (existing->touch.phase == TouchPhase::Ended || existing->touch.phase == TouchPhase::Canceled)
      return false;
    pointerMove(source, position);  // a second press without a release: a move
    return true;
  }
  Pointer p;
  p.source = source;
  p.touch.fingerId = freeFingerId();
  p.touch.position = position;
  p.touch.phase = TouchPhase::Began;
  p.changed = true;
  pointers_.push_back(p);
  // The first pointer down while there is no primary one takes over mouse button 0. Later fingers
  // are touches only.
  if (!hasPrimary_) {
    hasPrimary_ = true;
    primarySource_ = source;
    mousePosition_ = position;
    setMouseButton(0, true);
  }
  return true;
}

void Input::pointerMove(std::int64_t source, Vector2 position) {
  Pointer* p = findPointer(source);
  if (p == nullptr) {
    // The mouse can be dragged without a pointer, for instance after a loss of focus canceled its
    // press; the position still follows it.
    if (source == kMouse && (!hasPrimary_ || primarySource_ == kMouse)) mousePosition_ = position;
    return;
  }
  if (p->touch.phase == TouchPhase::Ended || p->touch.phase == TouchPhase::Canceled) return;
  // Moves add up over the frame, and the old position is needed before it is overwritten: going
  // from x = 10 to 14 and then 20 gives 4 + 6 = 10.
  p->touch.deltaPosition += position - p->touch.position;
  p->touch.position = position;
  // A touch that both began and moved in this frame stays Began, or its start would go unseen.
  if (p->touch.phase != TouchPhase::Began) p->touch.phase = TouchPhase::Moved;
  p->changed = true;
  if (hasPrimary_ && primarySource_ == source) mousePosition_ = position;
}

bool Input::pointerUp(std::int64_t source, Vector2 position, bool canceled) {
  Pointer* p = findPointer(source);
  if (p == nullptr) return true;  // a release without a press (focus came back mid-click)
  if (p->touch.phase == TouchPhase::Ended || p->touch.phase == TouchPhase::Canceled) return true;
  // Down and up in one frame: keep the press for a whole frame so that no tap is lost.
  if (p->touch.phase == TouchPhase::Began) return false;
  p->touch.deltaPosition += position - p->touch.position;
  p->touch.position = position;
  p->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  p->changed = true;
  // Fingers that are still down do not inherit the primary role; button 0 stays up until the next
  // new press.
  if (hasPrimary_ && primarySource_ == source) {
    hasPrimary_ = false;
    mousePosition_ = position;
    setMouseButton(0, false);
  }
  return true;
}

// The index is not checked and must be 0 to 2. Repeating the current state sets no edge.
void Input::setMouseButton(int button, bool down) {
  if (down && !mouseHeld_[button]) {
    mouseHeld_[button] = true;
    mouseDown_[button] = true;
  } else if (!down && mouseHeld_[button]) {
    mouseHeld_[button] = false;
    mouseUp_[button] = true;
  }
}

// Lets everything go through the usual edges, so behaviours see keys and buttons come up and
// touches end as Canceled for one frame instead of vanishing.
void Input::releaseEverything() {
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    if (held_[i]) setKey(static_cast<Key>(i), false, false);
  }
  // Starts at 1 because button 0 is released below, together with the primary pointer.
  for (int b = 1; b < 3; ++b) setMouseButton(b, false);
  for (Pointer& p : pointers_) {
    // A touch that really was lifted in this frame keeps its phase.
    if (p.touch.phase == TouchPhase::Ended || p.touch.phase == TouchPhase::Canceled) continue;
    p.touch.phase = TouchPhase::Canceled;
    p.changed = true;
  }
  if (hasPrimary_) {
    hasPrimary_ = false;
    setMouseButton(0, false);
  }
}

void Input::setPaused(bool paused) {
  // Minimising and going to the background can both be reported for one change; the engine is told
  // just once.
  if (paused == paused_) return;
  paused_ = paused;
  engine_.sendApplicationPause(paused);
}

void Input::rebuildTouches() {
  touches_.clear();
  touches_.reserve(pointers_.size());
  for (const Pointer& p : pointers_) touches_.push_back(p.touch);
}

// Works on the state after all of the frame's events. The object hit by the press is remembered
// and gets the drags and the release wherever the pointer goes. A press over a screen control, or
// on nothing, leaves no such object, so its drag and release don't reach the world either.
void Input::dispatchWorldPointer() {
  if (mouseDown_[0]) {
    worldPress_.reset();
    const Vector2 at = mousePosition_;
    const bool overControl = overScreenControl_ && overScreenControl_(at);
    if (!overControl && raycaster_) {
      if (GameObject* hit = raycaster_->pick(at)) {
        worldPress_ = hit;
        World::SendToBehaviours(*hit, [](Behaviour& b) { b.OnMouseDown(); });
      }
    }
  } else if (mouseHeld_[0] && worldPress_) {
    // Sent on each later frame while the button is held, whether or not the pointer moved; the
    // frame of the press gets OnMouseDown alone.
    World::SendToBehaviours(*worldPress_, [](Behaviour& b) { b.OnMouseDrag(); });
  }
  // Not an else branch, because a press can be canceled within its own frame by a loss of focus;
  // the object then gets OnMouseDown and OnMouseUp together.
  if (mouseUp_[0] && worldPress_) {
    GameObject* pressed = worldPress_.get();
    // Cleared before the call, so pressedObject no longer names the object while its OnMouseUp
    // runs.
    worldPress_.reset();
    World::SendToBehaviours(*pressed, [](Behaviour& b) { b.OnMouseUp(); });
  }
}

}  // namespace rp
