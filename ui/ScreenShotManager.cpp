/*
 * Saves the drawn screen to a PNG when S is pressed. Update picks the path and starts a coroutine,
 * which asks the renderer for the picture, waits for the frame to end and logs whether the file
 * was written.
 */
#include "ui/ScreenShotManager.h"

#include <ctime>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace rp {

namespace {

std::filesystem::path dataFolder() {
  return Engine::Current().options().dataDir;
}

}  // namespace

void ScreenShotManager::Start() {
  Debug::Log(dataFolder().string());
}

void ScreenShotManager::Update() {
  if (!Input::GetKeyDown(Key::S)) return;
  Debug::Log("S key is pressed");
  // Joined to an empty folder, the file name would become a relative path and land in the working
  // directory.
  if (dataFolder().empty()) {
    Debug::LogWarning("no data folder to save a screen shot in");
    return;
  }
  // Inside the data folder itself, never above it: the app owns nothing there.
  StartCoroutine(capture(dataFolder() / FileName(Engine::Current().system<Device>().now())));
}

// The path is taken by value because the coroutine goes on after the caller's temporary is gone.
Routine ScreenShotManager::capture(std::filesystem::path path) {
  Renderer* renderer = Engine::Current().findSystem<Renderer>();
  if (renderer == nullptr) {
    Debug::LogWarning("no screen to capture");
    co_return;
  }
  // The frame is written once it has been drawn.
  renderer->requestScreenshot(path);
  co_await WaitForEndOfFrame();
  // A request still pending, or one with no result, counts as a failure.
  if (renderer->screenshotPending() || !renderer->lastScreenshotWritten().value_or(false)) {
    Debug::LogWarning("Screen Shot could not be saved in " + path.string());
    co_return;
  }
  Debug::Log("Screen Shot Captured is saved in " + path.string());
  Debug::Log("Screen Shot Captured");
}

std::string ScreenShotManager::FileName(std::chrono::system_clock::time_point localTime) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(localTime);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d_", &local);
  char clock[16];
  // Minutes and seconds are padded but the hour is not: 9:05:07 gives 90507 and 14:05:07 gives
  // 140507.
  std::snprintf(clock, sizeof clock, "%d%02d%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return std::string("Screenshot_") + stamp + clock + ".png";
}

}  // namespace rp
