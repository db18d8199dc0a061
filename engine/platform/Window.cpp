/*
 * Opens an SDL window with a GL context by trying candidate contexts in order until one works,
 * then answers size, coordinate and timing questions about it. Open starts SDL video, settles
 * vsync and pacing, and registers Watch, through which SDL reports close requests and F12 presses.
 * present() swaps the buffers and leaves any waiting to the pacer. The destructor takes things
 * down in the order watch, renderer, context, window, since the earlier ones depend on the later.
 */
#include "engine/platform/Window.h"

#include <algorithm>
#include <chrono>

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/log/Debug.h"

namespace rp {

namespace {
std::string& ErrorText() {
  static std::string text;
  return text;
}

struct Attempt {
  bool gles;
  int samples;
};

// Lists the contexts to try, best first; multisampling is given up before the API is. Auto with 4
// samples yields ES x4, ES x0, desktop x4, desktop x0.
std::vector<Attempt> Attempts(const WindowOptions& o) {
  std::vector<Attempt> out;
  std::vector<bool> apis;
  if (o.api != GlApi::Desktop) apis.push_back(true);
  if (o.api != GlApi::Gles) apis.push_back(false);
  for (bool gles : apis) {
    if (o.msaaSamples > 0) out.push_back({gles, o.msaaSamples});
    out.push_back({gles, 0});
  }
  return out;
}

void SetAttributes(const Attempt& a) {
  // SDL keeps these attributes globally, so values left by a failed attempt must be cleared first.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      a.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.gles ? 0 : 3);
  // 8 bits per channel everywhere, so every path reads back the same bytes.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
}

// SDL's video and the GL driver stay loaded once started: unloading the driver at every window's end
// costs time, and drivers that are unmapped before exit cannot be named in leak reports.
bool StartVideoOnce(const std::string& driver) {
  // Becomes true only after both steps below succeed, so a later Open tries again after a failure.
  static bool started = false;
  if (started) return true;
  // SDL reads the hint while video starts, so it has to be set before the init call.
  if (!driver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    ErrorText() = std::string("SDL video cannot start: ") + SDL_GetError();
    return false;
  }
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    ErrorText() = std::string("no OpenGL library: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  started = true;
  return true;
}
}  // namespace

const std::string& Window::LastError() {
  return ErrorText();
}

// A non-empty SDL_VIDEODRIVER decides alone: "x11" gives true without a look at DISPLAY,
// "offscreen" gives false. An empty variable counts as unset.
bool Window::DisplayAvailable() {
  // SDL's offscreen driver draws, but there is nobody to see the window.
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver != nullptr && *driver != '\0')
    return std::string_view(driver) != "dummy" && std::string_view(driver) != "offscreen";
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  ErrorText().clear();
  if (!StartVideoOnce(options.videoDriver)) {
    Debug::LogError("window: " + ErrorText());
    return nullptr;
  }
  // Holds null handles until an attempt succeeds, so returning early destroys it without touching
  // SDL.
  std::unique_ptr<Window> w(new Window());

  Uint32 flags = SDL_WINDOW_OPENGL | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  const int width = options.width > 0 ? options.width : 1280;
  const int height = options.height > 0 ? options.height : 720;

  std::string failures;
  for (const Attempt& attempt : Attempts(options)) {
    SetAttributes(attempt);
    // A fresh window per attempt: on X11 the pixel format is fixed when the window is made.
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
      failures += std::string(" window: ") + SDL_GetError() + ";";
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
      failures += std::string(attempt.gles ? " GL ES 3.0" : " GL 3.3 core") +
                  (attempt.samples > 0 ? " multisampled" : "") + ": " + SDL_GetError() + ";";
      // w does not own this window yet, so it must be destroyed here or it would leak.
      SDL_DestroyWindow(window);
      continue;
    }
    w->window_ = window;
    w->context_ = context;
    w->gles_ = attempt.gles;
    break;
  }
  if (w->window_ == nullptr) {
    ErrorText() = "no OpenGL ES 3.0 or OpenGL 3.3 context:" + failures;
    Debug::LogError("window: " + ErrorText());
    return nullptr;
  }

  SDL_GL_MakeCurrent(w->window_, w->context_);
  // True only when SDL accepts the interval; a refusal leaves it false, which tells the pacer not
  // to count on the swap waiting.
  w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  // Watch compares events with id_, so it is set before the watch is added.
  w->id_ = SDL_GetWindowID(w->window_);
  w->pacer_ = std::make_unique<FramePacer>(options.framesPerSecond);
  // SDL keeps this raw pointer. The Window lives on the heap, so its address holds when the
  // unique_ptr is moved to the caller.
  SDL_AddEventWatch(&Window::Watch, w.get());
  w->watching_ = true;
  Debug::Log("window: " + std::to_string(w->width()) + "x" + std::to_string(w->height()) + " (" +
             std::to_string(w->drawableWidth()) + "x" + std::to_string(w->drawableHeight()) + " pixels) on " +
             SDL_GetCurrentVideoDriver() + (w->gles_ ? ", OpenGL ES" : ", OpenGL core") +
             (w->vsync_ ? ", vsync" : ", paced"));
  return w;
}

Window::~Window() {
  // Removed first, so that no event can reach a window that is half torn down.
  if (watching_) SDL_DelEventWatch(&Window::Watch, this);
  if (context_ != nullptr) {
    // Another window's context may be current; GL calls made while releasing the renderer must
    // reach this one.
    SDL_GL_MakeCurrent(window_, context_);
    releaseRenderer();
    SDL_GL_DeleteContext(context_);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

// SDL may call a watch from another thread, which is why the flag and the counter are atomic. The
// return value is ignored for watches, and the event stays in the queue.
int Window::Watch(void* self, SDL_Event* event) {
  auto* w = static_cast<Window*>(self);
  switch (event->type) {
    case SDL_QUIT:
      w->closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event->window.windowID == w->id_ && event->window.event == SDL_WINDOWEVENT_CLOSE)
        w->closeRequested_ = true;
      break;
    case SDL_KEYDOWN:
      // Key repeats are skipped, so holding F12 down counts once.
      if (event->key.keysym.sym == SDLK_F12 && event->key.repeat == 0) ++w->screenshotKeys_;
      break;
    default:
      break;
  }
  return 0;
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

// A 1280-unit window with 2560 drawable pixels gives 2. A zero width gives 1 rather than a
// division by zero.
float Window::pixelScale() const {
  const int w = width();
  return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

Vector2 Window::overlayPoint(float windowX, float windowY) const {
  const float scale = pixelScale();
  return {windowX * scale, windowY * scale};
}

// Flips y: at scale 2 with 1440 drawable pixels of height, (100, 50) becomes overlay point (200,
// 100) and screen point (200, 1340).
Vector2 Window::screenPoint(float windowX, float windowY) const {
  const Vector2 p = overlayPoint(windowX, windowY);
  return {p.x, static_cast<float>(drawableHeight()) - p.y};
}

void Window::makeCurrent() {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void* Window::procAddress(const char* name) const {
  return SDL_GL_GetProcAddress(name);
}

void Window::present() {
  const auto start = std::chrono::steady_clock::now();
  SDL_GL_SwapWindow(window_);
  // Taken before afterSwap, so that the pacing sleep is not counted.
  lastSwapSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  pacer_->afterSwap(vsync_);
}

void Window::setFramesPerSecond(int framesPerSecond) {
  pacer_->setFramesPerSecond(framesPerSecond);
}

int Window::displayRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return std::max(0, mode.refresh_rate);
}

void Window::drainEvents() {
  // Pumping runs Watch on the new events, so close requests and F12 presses are recorded before
  // the flush discards the queue.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace rp
