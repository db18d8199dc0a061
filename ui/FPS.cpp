/*
 * Counts frames against real time and turns each finished interval into a rate, which the label
 * shows from the following frame on.
 */
#include "ui/FPS.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "services/save/SaveKeys.h"

namespace rp {

void FPS::Start() {
  lastInterval = Time::realtimeSinceStartup();
  frames = 0;
}

void FPS::Update() {
  if (_FPSText) _FPSText->text = Label(fps);
  ++frames;
  const double now = Time::realtimeSinceStartup();
  if (now > lastInterval + updateInterval) {
    fps = static_cast<float>(frames / (now - lastInterval));
    frames = 0;
    lastInterval = now;
  }
}

std::string FPS::Label(float fps) {
  // The negated test also catches NaN and keeps the division below from running at zero.
  if (!(fps > 0.0f)) return fmt::format("{:.2f} FPS", 0.0f);
  return fmt::format("{:.2f} FPS  {:.1f} ms", fps, 1000.0f / fps);
}

bool FPS::Shown() {
  return PlayerPrefs::GetInt(keys::kShowFps, 0) == 1;
}

void FPS::SetShown(bool shown) {
  PlayerPrefs::SetInt(keys::kShowFps, shown ? 1 : 0);
}

}  // namespace rp
