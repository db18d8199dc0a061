/*
 * Injects key, pointer, text and window events and checks what game code sees of them in the
 * following frames. Injected input is held until the next frame starts, which is why each test
 * alternates between injecting and stepping. What was seen is read from the static Input queries
 * after a frame, or from behaviours that write down their callbacks and the state in their own
 * Update. The later tests feed in SDL events, first directly and then through SDL's own queue, and
 * follow a press to the object under the pointer.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Writes down what a behaviour saw of the keyboard and the pointer in each frame's Update.
class Watcher : public Behaviour {
 public:
  std::vector<std::string> seen;
  // Adds one entry per frame, with the words in a fixed order and a space after each. A frame
  // without input gives an empty string, and the callbacks below put their own entries in between.
  void Update() override {
    std::string frame;
    if (Input::GetKeyDown(Key::Space)) frame += "down ";
    if (Input::GetKey(Key::Space)) frame += "held ";
    if (Input::GetKeyUp(Key::Space)) frame += "up ";
    if (Input::GetMouseButtonDown(0)) frame += "press ";
    if (Input::GetMouseButton(0)) frame += "button ";
    if (Input::GetMouseButtonUp(0)) frame += "release ";
    seen.push_back(frame);
  }
  void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { seen.push_back("quit"); }
};

class InputTest : public ::testing::Test {
 protected:
  Input& input() { return world.engine().system<Input>(); }
  // Made on first use, so tests that do not ask for it run without one. Calling it before the
  // first frame makes that frame the first entry.
  Watcher* watcher() {
    if (!watcher_) watcher_ = GameObject::Create("watcher")->AddComponent<Watcher>();
    return watcher_;
  }
  test::TestWorld world;
  Watcher* watcher_ = nullptr;
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
  Watcher* w = watcher();
  world.frames(1);
  input().injectKey(Key::Space, true);
  world.frames(3);
  input().injectKey(Key::Space, false);
  world.frames(2);
  // One quiet frame, three with the key down and two after the release. The edges show in the
  // first frame after each change and nowhere else.
  EXPECT_EQ(w->seen, (std::vector<std::string>{"", "down held ", "held ", "held ", "up ", ""}));
}

TEST_F(InputTest, APressAndReleaseInOneFrameShowBothEdges) {
  Watcher* w = watcher();
  world.frames(1);
  input().injectKey(Key::Space, true);
  input().injectKey(Key::Space, false);
  world.frames(2);
  // Both edges are reported but not "held", because the key is already up when the frame looks at
  // it.
  EXPECT_EQ(w->seen, (std::vector<std::string>{"", "down up ", ""}));
}

TEST_F(InputTest, TouchPhasesFollowThePointerAndTheMouseIsTheFirstTouch) {
  world.frames(1);
  input().injectPointer(TouchPhase::Began, 100, 200);
  world.frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  world.frames(1);
  // Without a new event a touch that is held turns Stationary, and the button's down edge is over.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  input().injectPointer(TouchPhase::Moved, 130, 190);
  world.frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The movement since the last position: 130 - 100 = 30 and 190 - 200 = -10.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
  EXPECT_EQ(Input::mousePosition(), Vector2(130, 190));

  input().injectPointer(TouchPhase::Ended, 140, 190);
  world.frames(1);
  // An ended touch stays listed for one frame, so that game code can see its last phase, and is
  // gone in the next.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  world.frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ATapWithinOneFrameIsPressedForAFrameAndReleasedTheNext) {
  Watcher* w = watcher();
  world.frames(1);
  input().injectPointer(TouchPhase::Began, 10, 10);
  input().injectPointer(TouchPhase::Ended, 10, 10);
  input().injectKey(Key::Space, true);  // comes after the release, so it waits with it
  world.frames(3);
  // Unlike a key's, a pointer's release waits a frame when it comes together with its press. The
  // key press injected after it is held back too, which keeps events in the order they came.
  EXPECT_EQ(w->seen, (std::vector<std::string>{"", "press button ", "down held release ", "held "}));
}

TEST_F(InputTest, FingersGetSmallIdsAndTheFirstFingerDrivesMouseButtonZero) {
  world.frames(1);
  // Ids from the system can be any number, here 7001 and 7002. The game sees 0 and 1 in the order
  // the fingers came down.
  input().injectPointer(TouchPhase::Began, 10, 10, 7001);
  input().injectPointer(TouchPhase::Began, 50, 50, 7002);
  world.frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 10));

  input().injectPointer(TouchPhase::Ended, 50, 50, 7002);  // the second finger does not release the button
  world.frames(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // Lifting the first finger is what releases the button.
  input().injectPointer(TouchPhase::Ended, 12, 12, 7001);
  world.frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  world.frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TypedTextBackspaceAndEnterReachTheInputString) {
  world.frames(1);
  input().injectText("Åsa ");
  input().injectKey(Key::Backspace, true);
  input().injectKey(Key::Backspace, false);
  input().injectKey(Key::Enter, true);
  world.frames(1);
  // Backspace does not edit the string but is appended as a character, as Enter is, so the reader
  // has to apply it. The press adds it and the release adds nothing.
  EXPECT_EQ(Input::inputString(), "Åsa \b\n");
  world.frames(1);
  // The string holds the text of one frame and starts empty in the next.
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, WindowEventsResizeTheScreenAndReachTheBehaviours) {
  Watcher* w = watcher();
  world.frames(1);
  input().injectResize(1280, 720);
  input().injectFocus(false);
  input().injectMinimized(true);
  input().injectMinimized(true);  // a second notice changes nothing
  input().injectMinimized(false);
  input().injectFocus(true);
  input().injectResize(0, 720);  // nonsense from a window system is ignored
  world.frames(1);
  EXPECT_EQ(world.engine().system<Display>().width(), 1280);
  EXPECT_EQ(world.engine().system<Display>().height(), 720);
  // The callbacks all come ahead of that frame's Update, in the order the events were injected.
  // The repeated minimize leaves no second "pause".
  EXPECT_EQ(w->seen, (std::vector<std::string>{"", "blur", "pause", "resume", "focus", ""}));

  input().injectQuit();
  world.frames(1);
  EXPECT_TRUE(world.engine().quitRequested());
  EXPECT_EQ(w->seen.back(), "");
  // The frame in which quitting is requested still runs its Update, so "quit" is the last entry
  // but one.
  EXPECT_EQ(w->seen[w->seen.size() - 2], "quit");
}

TEST_F(InputTest, LosingFocusReleasesWhatWasHeld) {
  world.frames(1);
  input().injectKey(Key::A, true);
  input().injectPointer(TouchPhase::Began, 5, 5);
  world.frames(1);
  input().injectFocus(false);
  world.frames(1);
  EXPECT_TRUE(Input::GetKeyUp(Key::A));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  ASSERT_EQ(Input::touchCount(), 1);
  // The touch ends as Canceled and not as Ended, so game code can tell it from a finger that was
  // lifted.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, SdlEventsTranslateToKeysPointersAndText) {
  world.engine().system<Display>().setSize(800, 600);
  world.frames(1);
  struct KeyCase {
    SDL_Keycode sym;
    Key key;
  };
  // Two pairs share a key: the system's back button counts as Escape, and the keypad's Enter as
  // Enter.
  const KeyCase keys[] = {{SDLK_a, Key::A},           {SDLK_z, Key::Z},
                          {SDLK_0, Key::Alpha0},      {SDLK_9, Key::Alpha9},
                          {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
                          {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
                          {SDLK_SPACE, Key::Space},   {SDLK_F1, Key::F1},
                          {SDLK_F12, Key::F12},       {SDLK_LEFT, Key::Left},
                          {SDLK_DOWN, Key::Down}};
  // Press and release each get a frame of their own. The second code of a shared key would show no
  // down edge if the first were still held.
  for (const KeyCase& c : keys) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.sym;
    input().handleSdlEvent(e);
    world.frames(1);
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sym);
    e.type = SDL_KEYUP;
    input().handleSdlEvent(e);
    world.frames(1);
    EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetKeyName(c.sym);
  }

  // Window pixels count from the top; the game's from the bottom.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 100;
  press.button.y = 0;
  input().handleSdlEvent(press);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "é");
  input().handleSdlEvent(text);
  world.frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The top row, 0, becomes the highest one: 600 - 1 - 0 = 599.
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 599));
  EXPECT_EQ(Input::inputString(), "é");

  SDL_Event finger{};
  // SDL gives finger positions as fractions of the window, not in pixels.
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.25f;
  input().handleSdlEvent(finger);
  SDL_Event synthesized = press;
  synthesized.button.which = SDL_TOUCH_MOUSEID;  // the same finger again, as a mouse: not counted twice
  input().handleSdlEvent(synthesized);
  world.frames(1);
  // The mouse press from above was not released, so it is still touch 0 and the finger is touch 1.
  // Counting the synthesized press would give a third.
  ASSERT_EQ(Input::touchCount(), 2);
  // 0.25 x 800 = 200 across. Down from the top it is 0.25 x 600 = 150, which is 600 - 150 = 450
  // from the bottom.
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(200, 450));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // For this window event data1 is the width and data2 the height.
  resize.window.data1 = 1024;
  resize.window.data2 = 768;
  input().handleSdlEvent(resize);
  world.frames(1);
  EXPECT_EQ(world.engine().system<Display>().width(), 1024);
}

TEST_F(InputTest, WhileVideoRunsTheFrameStartPollsSdlItself) {
  // The events below go into SDL's queue and not to the input system, so they arrive just if the
  // frame start fetches them.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  input();  // the app makes the input system at start
  world.frames(1);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  // SDL copies an event when it is pushed, so the same object can be turned into the release.
  e.type = SDL_KEYUP;
  world.frames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  world.frames(1);
  // The release of Escape is what the back key query reports.
  EXPECT_TRUE(Input::GetBackKeyUp());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  world.frames(1);
  EXPECT_TRUE(world.engine().quitRequested());
  // Balances the start of the video system above, so later tests do not run with it on.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A world for the pointer: one object covers the screen's left half.
class HalfScreenPicker : public PointerRaycaster {
 public:
  explicit HalfScreenPicker(GameObject* target) : target_(target) {}
  // Looks at x alone: below 960 is the object, anything else is empty space.
  GameObject* pick(Vector2 p) override { return p.x < 960 ? target_.get() : nullptr; }

 private:
  Ref<GameObject> target_;
};

// Notes the frame number with each call, so that a test can check when a call came as well as
// whether it came.
class Pressable : public Behaviour {
 public:
  std::vector<std::string> calls;
  void OnMouseDown() override { calls.push_back("down@" + std::to_string(Time::frameCount())); }
  void OnMouseDrag() override { calls.push_back("drag@" + std::to_string(Time::frameCount())); }
  void OnMouseUp() override { calls.push_back("up@" + std::to_string(Time::frameCount())); }
};

TEST_F(InputTest, APressOnAColliderDragsAndReleasesOnThatObject) {
  GameObject* marker = GameObject::Create("marker");
  auto* pressable = marker->AddComponent<Pressable>();
  input().setPointerRaycaster(std::make_unique<HalfScreenPicker>(marker));
  world.frames(1);                                     // frame 1
  input().injectPointer(TouchPhase::Began, 100, 100);  // frame 2: down
  world.frames(1);
  input().injectPointer(TouchPhase::Moved, 1500, 100);  // frame 3: dragged off the object, still its drag
  world.frames(2);                                      // frame 4: held still, still dragging
  input().injectPointer(TouchPhase::Ended, 1500, 100);  // frame 5: released away from it
  world.frames(2);
  // The object is fixed at the press. It gets a drag in each frame the pointer stays down, moved
  // or not, and the release frame brings "up" without another drag.
  EXPECT_EQ(pressable->calls, (std::vector<std::string>{"down@2", "drag@3", "drag@4", "up@5"}));
  EXPECT_EQ(input().pressedObject(), nullptr);

  pressable->calls.clear();
  input().injectPointer(TouchPhase::Began, 1500, 100);  // nothing there
  world.frames(1);
  // The release is over the object, but the press began on nothing, so there is no one to tell.
  input().injectPointer(TouchPhase::Ended, 100, 100);
  world.frames(1);
  EXPECT_TRUE(pressable->calls.empty());
}

TEST_F(InputTest, APressOverAScreenControlNeverReachesTheWorld) {
  GameObject* marker = GameObject::Create("marker");
  auto* pressable = marker->AddComponent<Pressable>();
  input().setPointerRaycaster(std::make_unique<HalfScreenPicker>(marker));
  input().setScreenControlTest([](Vector2 p) { return p.y > 1000; });  // a bar along the top
  world.frames(1);
  // At x = 100 the picker would find the marker, so it is the control test, with 1050 over its
  // limit of 1000, that keeps the press away.
  input().injectPointer(TouchPhase::Began, 100, 1050);
  world.frames(1);
  input().injectPointer(TouchPhase::Ended, 100, 100);  // released over the world: no press began there
  world.frames(1);
  EXPECT_TRUE(pressable->calls.empty());
}

TEST_F(InputTest, AnObjectRemovedWhileHeldGetsNoMoreCalls) {
  GameObject* marker = GameObject::Create("marker");
  auto* pressable = marker->AddComponent<Pressable>();
  input().setPointerRaycaster(std::make_unique<HalfScreenPicker>(marker));
  world.frames(1);
  input().injectPointer(TouchPhase::Began, 100, 100);
  world.frames(1);
  EXPECT_EQ(pressable->calls.size(), 1u);
  // The component goes with its object, so the test does not read `pressable` after this and asks
  // the input system instead.
  Object::Destroy(marker);
  world.frames(1);
  input().injectPointer(TouchPhase::Ended, 100, 100);
  world.frames(2);
  EXPECT_EQ(input().pressedObject(), nullptr);
}

TEST_F(InputTest, BadRequestsAreLoggedAndIgnored) {
  test::LogCapture log;
  world.frames(1);
  const Touch none = Input::GetTouch(3);
  // An index without a touch gives a touch with the finger id -1, so callers get a value they can
  // test.
  EXPECT_EQ(none.fingerId, -1);
  // Button 0 follows the pointer, so it cannot be pressed this way; this call takes buttons 1 and
  // 2.
  input().injectMouseButton(0, true);
  input().injectKey(Key::Count, true);
  world.frames(1);
  EXPECT_FALSE(Input::GetKey(Key::Count));
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_TRUE(log.contains("no touch 3"));
  EXPECT_TRUE(log.contains("not the right (1) or middle (2) button"));
}

}  // namespace
}  // namespace rp
