/*
 * Runs the catapult's cycle of aiming, firing and reloading. DrawProjectile() computes and stores
 * the arc, FireBall() launches a ball along that stored arc and sets the time of the next shot,
 * and FixedUpdate() compares game time with it to switch readiness, label and reload indicator.
 * The arc must therefore be drawn before a shot, and isCanonReady is what the marker checks before
 * it aims or fires.
 */
#include "game/catapult/Projectile3D.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catapult/CanonPointController.h"
#include "game/catapult/Screenshake.h"
#include "game/state/GameFlags.h"
#include "services/save/SaveKeys.h"

namespace rp {

Ref<Projectile3D> Projectile3D::Instance;

void Projectile3D::Awake() {
  RegisterInstance(Instance, this);
}

void Projectile3D::Start() {
  if (timerImg) timerImg->fillAmount = 1.0f;
  setLabel(kReady);
  isCanonReady = true;
  // The ready catapult shows where it would shoot from the first frame on.
  DrawProjectile();
}

void Projectile3D::FixedUpdate() {
  if (!GameFlags::IsGame) return;
  if (Time::time() > nextFireTime) {
    if (isCircle) {
      if (CanonPointController* marker = CanonPointController::Instance) marker->animateCircle();
      // Cleared at once so the marker pops back a single time per blast, not on every step while
      // loaded.
      isCircle = false;
    }
    setLabel(kReady);
    isCanonReady = true;
    return;
  }
  setLabel(kLoad);
  isCanonReady = false;
  if (!timerImg) return;
  // Guards the division. At 2.5 seconds the fill grows by 0.4 per second, starting from the 0 set
  // when the marker is released.
  if (coolDownTime > 0.0f) {
    timerImg->fillAmount += (1.0f / coolDownTime) * Time::deltaTime();
  } else {
    timerImg->fillAmount = 1.0f;
  }
  // Closes the last hundredth, which rounding in the summed steps could leave open.
  if (timerImg->fillAmount >= 0.99f) timerImg->fillAmount = 1.0f;
}

void Projectile3D::DrawProjectile() {
  if (!_FirePoint || !canonPointer) {
    Debug::LogWarning("Projectile3D: no launch point or aim point; the flight line is not drawn");
    return;
  }
  const Vector3 from = _FirePoint->position();
  _arc = CanonArc::Between(from, canonPointer->position(), Physics::gravity().y);
  direction = _arc.direction;
  groundDirection = _arc.groundDirection;
  targetPos = _arc.targetPos;
  height = _arc.height;
  angle = _arc.angle;
  v0 = _arc.v0;
  time = _arc.time;
  if (_Line) _Line->SetPositions(_arc.linePoints(from, _Step));
}

void Projectile3D::FireBall() {
  // Set ahead of the launch point check, so a shot that fails also costs a reload: at game time 10
  // with 2.5 seconds, the next is due after 12.5.
  isCanonReady = false;
  nextFireTime = Time::time() + coolDownTime;
  if (!_FirePoint) {
    Debug::LogWarning("Projectile3D: no launch point; nothing is fired");
    return;
  }
  const Vector3 at = _FirePoint->position();
  Cannonball = Instantiate(CannonballPreafab.get(), at, _FirePoint->rotation());
  if (GameObject* muzzle = Instantiate(Explosion.get(), _FirePoint.get())) {
    muzzle->transform()->setLocalScale(Vector3(1.5f));
    PlayEffectSound(muzzle);
    Destroy(muzzle, 2.0f);
  }
  Screenshake::ShakeAmount = 0.5f;
  // Both flights would move the same Cannonball field, so the earlier one has to stop before the
  // new one starts.
  StopCoroutine(_flight);
  _flight = StartCoroutine(flight(_arc));
}

// Takes the arc by value, so aiming again during the flight does not bend the ball's path. An
// arc.time of 2 is flown in 1 second; the loop also ends early once the ball is gone.
Routine Projectile3D::flight(CanonArc arc) {
  // Twice the arc's own speed: the ball covers the arc in half its time.
  float t = 0.0f;
  while (t < arc.time && Cannonball) {
    if (_FirePoint) Cannonball->transform()->setPosition(arc.pointAt(_FirePoint->position(), t));
    t += 2.0f * Time::deltaTime();
    co_await NextFrame();
  }
  _flight = 0;
}

bool Projectile3D::SoundOn() {
  return PlayerPrefs::GetInt(keys::kSound, 1) != 0;
}

void Projectile3D::PlayEffectSound(GameObject* effect) {
  if (effect == nullptr || !SoundOn()) return;
  if (auto* source = effect->GetComponent<AudioSource>()) source->Play();
}

// Called on every physics step of a running level, so the text is written only when it changes.
void Projectile3D::setLabel(const char* text) {
  if (CanonText && CanonText->text != text) CanonText->text = text;
}

}  // namespace rp
