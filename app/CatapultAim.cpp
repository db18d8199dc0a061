#include "app/CatapultAim.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/catapult/CanonPointController.h"

namespace rp {

namespace {

std::optional<Vector2> onScreen(const Vector3& world) {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return std::nullopt;
  const Vector3 screen = camera->WorldToScreenPoint(world);
  if (!(screen.z > 0.0f)) return std::nullopt;
  return Vector2(screen.x, screen.y);
}

}  // namespace

std::optional<Vector2> CatapultAim::MarkerScreenPoint() {
  const CanonPointController* marker = CanonPointController::Instance;
  if (marker == nullptr || !marker->gameObject()->activeInHierarchy()) return std::nullopt;
  return onScreen(marker->transform()->position());
}

std::optional<Vector2> CatapultAim::ScreenPointOver(const Vector3& fieldPoint) {
  return onScreen(Vector3(fieldPoint.x, CanonPointController::kHeight, fieldPoint.z));
}

bool CatapultAim::Ready() {
  return MarkerScreenPoint().has_value() && CanonPointController::canAim();
}

bool CatapultAim::DragTo(Engine& engine, const Vector3& fieldPoint, bool release, float frameSeconds) {
  const std::optional<Vector2> from = MarkerScreenPoint();
  const std::optional<Vector2> to = ScreenPointOver(fieldPoint);
  if (!from || !to || !CanonPointController::canAim()) return false;
  Input& input = engine.system<Input>();
  input.injectPointer(TouchPhase::Began, from->x, from->y);
  engine.step(frameSeconds);
  const CanonPointController* marker = CanonPointController::Instance;
  if (marker == nullptr || input.pressedObject() != marker->gameObject()) {
    input.injectPointer(TouchPhase::Ended, from->x, from->y);
    engine.step(frameSeconds);
    return false;
  }
  input.injectPointer(TouchPhase::Moved, to->x, to->y);
  engine.step(frameSeconds);
  if (release) {
    input.injectPointer(TouchPhase::Ended, to->x, to->y);
    engine.step(frameSeconds);
  }
  return true;
}

}  // namespace rp
