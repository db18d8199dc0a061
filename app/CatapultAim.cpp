/*
 * Works the marker catapult with finger events and predicts where its ball should land.
 * MarkerScreenPoint() gives the place to press and ScreenPointOver() the place to drag to;
 * DragTo() joins them, stepping the engine after each event so that it takes effect before the
 * next. Lead() feeds its own guess back into FlightSeconds() to meet a moving target.
 */
#include "app/CatapultAim.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/catapult/CanonArc.h"
#include "game/catapult/CanonPointController.h"
#include "game/catapult/Projectile3D.h"

namespace rp {

namespace {

std::optional<Vector2> onScreen(const Vector3& world) {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return std::nullopt;
  const Vector3 screen = camera->WorldToScreenPoint(world);
  // Written as a negation so that a NaN depth is refused along with points behind the camera.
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
  // The field point's own height is dropped, because the marker is dragged at kHeight.
  return onScreen(Vector3(fieldPoint.x, CanonPointController::kHeight, fieldPoint.z));
}

std::optional<float> CatapultAim::FlightSeconds(const Vector3& fieldPoint) {
  const Projectile3D* catapult = Projectile3D::Instance;
  const CanonPointController* marker = CanonPointController::Instance;
  if (catapult == nullptr || marker == nullptr || !catapult->_FirePoint || !catapult->canonPointer)
    return std::nullopt;
  // The aim point keeps its place under the marker.
  const Vector3 below = catapult->canonPointer->position() - marker->transform()->position();
  // Adding the offset puts the aim point where it would be after the drag: if it hangs 3 units
  // under the marker now, it ends 3 units under kHeight.
  const Vector3 aim = Vector3(fieldPoint.x, CanonPointController::kHeight, fieldPoint.z) + below;
  const CanonArc arc = CanonArc::Between(catapult->_FirePoint->position(), aim, Physics::gravity().y);
  // The ball flies its arc at twice the arc's speed.
  return arc.time / 2.0f;
}

Vector3 CatapultAim::Lead(const Vector3& position, const Vector3& velocity) {
  // A target at x = 10 walking 1 unit per second, with a flight of 2 seconds, is aimed at x = 12
  // first; the next round takes the flight time to 12. With no flight time the target's present
  // position is returned.
  Vector3 aim = position;
  // The flight time changes with the distance; a few rounds settle it.
  for (int i = 0; i < 4; ++i) aim = position + velocity * FlightSeconds(aim).value_or(0.0f);
  return aim;
}

bool CatapultAim::Ready() {
  return MarkerScreenPoint().has_value() && CanonPointController::canAim();
}

bool CatapultAim::DragTo(Engine& engine, const Vector3& fieldPoint, bool release, float frameSeconds) {
  const std::optional<Vector2> from = MarkerScreenPoint();
  const std::optional<Vector2> to = ScreenPointOver(fieldPoint);
  // Nothing has been injected yet, so this return has no pointer to lift.
  if (!from || !to || !CanonPointController::canAim()) return false;
  Input& input = engine.system<Input>();
  input.injectPointer(TouchPhase::Began, from->x, from->y);
  engine.step(frameSeconds);
  const CanonPointController* marker = CanonPointController::Instance;
  // Which object took the press is known only after the frame above. If it was not the marker, the
  // finger is lifted where it went down, so no drag stays open.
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
