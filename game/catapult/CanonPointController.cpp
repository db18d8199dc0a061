/*
 * Turns presses and drags on the field into the catapult's aim, and a release into a shot. A press
 * records where the finger met the marker's plane; each accepted drag moves the marker, has
 * Projectile3D recompute its arc and turns the model; a release fires along the last arc computed.
 * After a blast and reload, Projectile3D calls animateCircle() to bring the marker and model back
 * to the pose saved in Awake().
 */
#include "game/catapult/CanonPointController.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/catapult/Projectile3D.h"
#include "game/state/GameFlags.h"
#include "services/save/SaveKeys.h"

namespace rp {

Ref<CanonPointController> CanonPointController::Instance;

void CanonPointController::Awake() {
  RegisterInstance(Instance, this);
  startPosition = transform()->position();
  if (CanonObj) startRotation = CanonObj->transform()->localEulerAngles();
  if (pointer) pointer->SetActive(!PlayerPrefs::HasKey(keys::kCanonTutorialUI));
}

bool CanonPointController::canAim() {
  const Projectile3D* catapult = Projectile3D::Instance;
  // Pausing stops game time; a frozen game takes no aim.
  const bool paused = Time::timeScale() == 0.0f;
  return catapult != nullptr && catapult->isCanonReady && !paused && PlayerPrefs::HasKey(keys::kMenuTutorial);
}

std::optional<Vector3> CanonPointController::fieldPoint(Vector2 screen) const {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return std::nullopt;
  const Ray ray = camera->ScreenPointToRay(screen);
  const float planeY = transform()->position().y;
  // A ray almost level with the plane would make the division below blow up.
  if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
  // Distance along the ray to the plane: from height 20 with direction.y -0.8 it is (-0.8 - 20) /
  // -0.8 = 26.
  const float along = (planeY - ray.origin.y) / ray.direction.y;
  // The negated test turns down NaN as well as points behind the ray's origin.
  if (!(along > 0.0f) || !std::isfinite(along)) return std::nullopt;
  return ray.origin + ray.direction * along;
}

void CanonPointController::OnMouseDown() {
  PlayerPrefs::SetInt(keys::kCanonTutorialUI, 1);
  const Vector3 at = transform()->position();
  if (const Camera* camera = Camera::main()) screenSpace = camera->WorldToScreenPoint(at);
  // With no field point the marker's own position stands in, which makes the offset zero.
  const Vector3 finger = fieldPoint(Input::mousePosition()).value_or(at);
  // Added back on every drag, so the marker does not jump to centre itself under the finger.
  offset = at - finger;
  fingerDownPosition = Vector2(finger.x, finger.z);
  fingerPosition = fingerDownPosition;
}

void CanonPointController::OnMouseDrag() {
  if (!canAim()) return;
  const std::optional<Vector3> finger = fieldPoint(Input::mousePosition());
  if (!finger) return;
  if (pointer) pointer->SetActive(false);
  const Vector3 aimed = *finger + offset;
  transform()->setPosition(
      Vector3(math::Clamp(aimed.x, kMinX, kMaxX), kHeight, math::Clamp(aimed.z, kMinZ, kMaxZ)));
  // Must follow the move: the arc ends at the aim point in the marker, and FireBall() uses the arc
  // stored here.
  if (Projectile3D* catapult = Projectile3D::Instance) catapult->DrawProjectile();
  // Left unclamped, so the model can go on turning after the marker has stopped at the field's
  // edge.
  fingerPosition = Vector2(aimed.x, aimed.z);
  tiltAndTurn();
}

void CanonPointController::tiltAndTurn() {
  if (!CanonObj) return;
  Transform* model = CanonObj->transform();
  Vector3 e = model->eulerAngles();
  const float dt = Time::deltaTime();
  // Measured from the press point and scaled by the frame time: the model keeps turning while the
  // finger stays away from where it pressed.
  const float dz = (fingerDownPosition.x - fingerPosition.x) * static_cast<float>(verRotationSpeed) * dt;
  // A step that would take the tilt to 5 or 35 degrees or beyond is dropped whole. With
  // fingerPosition.x 5 below the press value, the rate is 5 * 2 = 10 degrees per second.
  if (e.z + dz > 5.0f && e.z + dz < 35.0f) {
    e.z += dz;
    model->setEulerAngles(e);
  }
  const float across = fingerDownPosition.y - fingerPosition.y;
  const float dy = across * static_cast<float>(rotationSpeed) * dt;
  const bool turn = (across < 0.1f && e.y + dy > static_cast<float>(RotateRangeMin)) ||
                    (across > 0.1f && e.y + dy < static_cast<float>(RotateRangeMax));
  // For example, across = -3 turns the model by -6 degrees per second until a step would bring it
  // to 150 or below.
  if (turn) {
    e.y += dy;
    model->setEulerAngles(e);
  }
}

void CanonPointController::OnMouseUp() {
  if (canAim()) {
    // canAim() has already ruled out a null catapult.
    Projectile3D* catapult = Projectile3D::Instance;
    catapult->FireBall();
    // Emptied here; Projectile3D::FixedUpdate() fills it again during the reload.
    if (catapult->timerImg) catapult->timerImg->fillAmount = 0.0f;
    if (pointer) pointer->SetActive(false);
  }
  // The first release ever also ends the tutorial's hold on the level.
  if (!PlayerPrefs::HasKey(keys::kTutorialUI)) {
    GameFlags::IsGame = true;
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  }
}

void CanonPointController::animateCircle() {
  Transform* marker = transform();
  marker->setPosition(startPosition);
  gameObject()->SetActive(true);
  marker->setLocalScale(Vector3(0.0f));
  Tween::Scale(marker, Vector3(kShownScale), 0.5f, Ease::ElasticOut);
  Ref<Projectile3D> catapult = Projectile3D::Instance;
  auto showLine = [catapult] {
    // Tested inside the callback because it may run half a second after the capture.
    if (!catapult) return;
    if (catapult->_Line) catapult->_Line->setEnabled(true);
    catapult->DrawProjectile();
  };
  if (CanonObj) {
    Tween::LocalRotate(CanonObj->transform(), startRotation, 0.5f, Ease::CircularOut).onComplete(showLine);
  } else {
    showLine();
  }
}

}  // namespace rp
