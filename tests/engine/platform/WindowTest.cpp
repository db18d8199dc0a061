/*
 * Opens real but hidden SDL windows and checks how a window reports its size, converts pointer
 * positions and looks at the event queue. The first test also attaches the window to the renderer
 * and follows its drawable size into the Display, which picks it up when a frame runs. The queue
 * test pushes its own SDL events and counts what remains after each query, because input code has
 * to find the same events later.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/Window.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Opening can fail and give a null pointer, so callers assert on the result before using it and
// print Window::LastError().
std::unique_ptr<Window> OpenSmall() {
  WindowOptions options;
  options.width = 320;
  options.height = 180;
  options.hidden = true;
  options.vsync = false;
  return Window::Open(options);
}

TEST(WindowTest, OpensAGlContextAndTellsTheDisplayItsSize) {
  test::TestWorld world;
  // Declared after the world, so the window is destroyed first, while the engine and its renderer
  // still exist.
  auto window = OpenSmall();
  ASSERT_TRUE(window) << Window::LastError();
  EXPECT_NE(window->sdlWindow(), nullptr);
  EXPECT_EQ(window->id(), SDL_GetWindowID(window->sdlWindow()));
  EXPECT_EQ(window->drawableWidth(), 320);
  EXPECT_EQ(window->drawableHeight(), 180);
  ASSERT_TRUE(world.engine().system<Renderer>().attach(*window));
  EXPECT_NE(world.engine().system<Renderer>().contextDescription().find("OpenGL"), std::string::npos);
  world.frames(1);
  EXPECT_EQ(world.engine().system<Display>().width(), 320);
  EXPECT_EQ(world.engine().system<Display>().height(), 180);

  // A resize reaches the Display at the next frame. (SDL's offscreen surface keeps its first size, so
  // what is drawn after a resize is only checked on a real display.)
  SDL_SetWindowSize(window->sdlWindow(), 400, 300);
  world.frames(1);
  EXPECT_EQ(window->width(), 400);
  // width() follows the 400 that was requested, while the Display is compared with the drawable
  // size, which may differ from it where the pixel scale is not 1.
  EXPECT_EQ(world.engine().system<Display>().width(), window->drawableWidth());
  EXPECT_EQ(world.engine().system<Display>().height(), window->drawableHeight());
}

TEST(WindowTest, PointerPositionsBecomeScreenAndOverlayPoints) {
  auto window = OpenSmall();
  ASSERT_TRUE(window) << Window::LastError();
  const float scale = window->pixelScale();
  // Overlay points count y down from the top and screen points count it up from the bottom. At
  // scale 1 in a window 180 high, (10, 20) stays (10, 20) for the overlay and becomes (10, 160) on
  // the screen.
  EXPECT_EQ(window->overlayPoint(10, 20), Vector2(10 * scale, 20 * scale));
  EXPECT_EQ(window->screenPoint(10, 20),
            Vector2(10 * scale, static_cast<float>(window->drawableHeight()) - 20 * scale));
}

TEST(WindowTest, SeesCloseRequestsAndTheScreenshotKeyWithoutTakingThemOffTheQueue) {
  auto window = OpenSmall();
  ASSERT_TRUE(window) << Window::LastError();
  EXPECT_FALSE(window->closeRequested());

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F12;
  // SDL copies the event into its queue, so the same struct can be changed and pushed again for
  // the next two events.
  SDL_PushEvent(&key);
  key.key.repeat = 1;  // held down: one press only
  SDL_PushEvent(&key);
  key.key.repeat = 0;
  key.key.keysym.sym = SDLK_a;
  SDL_PushEvent(&key);
  // Of the three events queued, only the first counts: the second is a repeat and the third is
  // another key. The second call returns 0 although the events are still queued, so presses
  // already reported must not be reported again.
  EXPECT_EQ(window->takeScreenshotKeyPresses(), 1);
  EXPECT_EQ(window->takeScreenshotKeyPresses(), 0);
  // The events are still there for whoever reads input.
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 3);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(window->closeRequested());
  // This call, unlike the queries above, does empty the queue. It comes last, since the checks
  // before it need the events in place.
  window->drainEvents();
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
}

}  // namespace
}  // namespace rp
