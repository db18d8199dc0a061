/*
 * Works out how many screen pixels one reference unit takes, and keeps the canvas registered with
 * the UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace rp {

float Canvas::ScaleFactor(Vector2 screen, Vector2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  const float t = math::Clamp01(match);
  // Blending in log space keeps a screen twice as wide and half as tall at scale 1.
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // For a 3840 by 540 screen and a 1920 by 1080 reference the logs are 1 and -1; a match of 0.5
  // blends them to 0, a scale of 1.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::ExpandFactor(Vector2 screen, Vector2 reference) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  // The smaller ratio lets the whole reference rectangle fit: 2400 by 1080 against 1920 by 1080
  // gives 1, not 1.25.
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

void Canvas::OnEnable() {
  Engine::Current().system<UiSystem>().add(*this);
}

void Canvas::OnDisable() {
  if (auto* ui = Engine::Current().findSystem<UiSystem>()) ui->remove(*this);
}

}  // namespace rp
