/*
 * Turns the first finger's touches into aim, power and shots. While the catapult reloads, Update
 * only refills the bar; once loaded, it passes the touch to handleTouch. Moves long enough to
 * count go through swipeStep to turn or power, then to the OnSwipe subscribers, and lifting a
 * finger that has moved fires through release. FireBall sets nextFireTime, which sends Update back
 * to reloading.
 */
#include "game/catapult/CanonController.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catapult/DrawProjection.h"
#include "game/catapult/Projectile3D.h"
#include "game/catapult/Screenshake.h"
#include "game/state/GameFlags.h"
#include "services/save/SaveKeys.h"

namespace rp {

Ref<CanonController> CanonController::Instance;
CanonController::SwipeEvent CanonController::OnSwipe;

int CanonController::SwipeEvent::Add(Handler handler) {
  const std::lock_guard lock(mutex_);
  handlers_.emplace_back(nextId_, std::move(handler));
  return nextId_++;
}

void CanonController::SwipeEvent::Remove(int id) {
  const std::lock_guard lock(mutex_);
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

// Handlers run with the lock released, since the mutex is not recursive and a handler calling Add
// or Remove under it would hang. A handler removed during the round may still hear this swipe.
void CanonController::SwipeEvent::Invoke(const swipeData& data) {
  std::vector<std::pair<int, Handler>> handlers;
  {
    // A copy: a handler may subscribe or unsubscribe while it runs.
    const std::lock_guard lock(mutex_);
    handlers = handlers_;
  }
  for (const auto& h : handlers) h.second(data);
}

void CanonController::Awake() {
  RegisterInstance(Instance, this);
}

void CanonController::Start() {
  // At the lower limit left swipes are refused, so the first change of power has to be a right
  // swipe.
  BlastPower = PowerRangeMin;
  if (timerImg) timerImg->fillAmount = 1.0f;
  setLabel(kReady);
  showPreview(false);
}

bool CanonController::canAim() const {
  // Pausing stops game time; a frozen game takes no aim.
  return Time::time() > nextFireTime && Time::timeScale() != 0.0f && PlayerPrefs::HasKey(keys::kMenuTutorial);
}

void CanonController::Update() {
  if (Time::time() <= nextFireTime) {
    reload();
    return;
  }
  setLabel(kReady);
  if (!canAim() || Input::touchCount() == 0) return;
  handleTouch();
}

void CanonController::reload() {
  setLabel(kLoad);
  if (!timerImg) return;
  if (coolDownTime > 0.0f) {
    // The bar grows by the frame's share of the cooldown: at 2 s, a 0.02 s frame adds 0.01,
    // filling it from 0 in about 100 frames.
    timerImg->fillAmount += (1.0f / coolDownTime) * Time::deltaTime();
  } else {
    timerImg->fillAmount = 1.0f;
  }
  // Summed frames may stop just short of 1, and Update no longer calls this once the reload time
  // is over, so a nearly full bar is snapped to full.
  if (timerImg->fillAmount >= 0.99f) timerImg->fillAmount = 1.0f;
}

void CanonController::handleTouch() {
  const Touch touch = Input::GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      if (EventSystem::IsPointerOverGameObject(touch.fingerId)) return;
      showPreview(true);
      fingerUpPosition = touch.position;
      fingerDownPosition = touch.position;
      return;
    case TouchPhase::Moved:
      showPreview(true);
      if (auto* preview = GetComponent<DrawProjection>()) preview->DrawTrajectory();
      isCanonTouch = true;
      fingerDownPosition = touch.position;
      swipeStep();
      return;
    case TouchPhase::Ended:
      release();
      return;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
      return;
  }
}

void CanonController::release() {
  // A tap that never moved fires nothing and only hides the preview.
  if (isCanonTouch) {
    if (timerImg) timerImg->fillAmount = 0.0f;
    FireBall();
    // The first shot ever also ends the tutorial's hold on the level, as the drag catapult's does.
    if (!PlayerPrefs::HasKey(keys::kTutorialUI)) {
      GameFlags::IsGame = true;
      PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    }
  }
  showPreview(false);
  isCanonTouch = false;
}

void CanonController::swipeStep() {
  const float dy = fingerDownPosition.y - fingerUpPosition.y;
  const float dx = fingerDownPosition.x - fingerUpPosition.x;
  // A short move leaves the reference point where it was, so slow drags add up. With the limit at
  // 20 pixels, three moves of 8 give 8, 16 and 24; the third counts and becomes the new reference.
  if (!(std::abs(dy) > minDistanceForSwipe) && !(std::abs(dx) > minDistanceForSwipe)) return;
  swipeDirection direction;
  // An exact diagonal counts as horizontal and changes the power.
  if (std::abs(dy) > std::abs(dx)) {
    direction = dy > 0.0f ? swipeDirection::Up : swipeDirection::Down;
    turn(dy, direction);
  } else {
    direction = dx > 0.0f ? swipeDirection::Right : swipeDirection::Left;
    power(dx, direction);
  }
  OnSwipe.Invoke({fingerDownPosition, fingerUpPosition, direction});
  fingerUpPosition = fingerDownPosition;
}

void CanonController::turn(float dy, swipeDirection direction) {
  if (!CanonObj) return;
  Vector3 e = CanonObj->eulerAngles();
  const float y = e.y - rotationSpeed * dy * Time::deltaTime();
  // A step that would reach or cross the limit is dropped whole, not shortened. From 150.2, an
  // upward swipe of 25 pixels in a 0.02 s frame at speed 1 would give 149.7, so the angle stays at
  // 150.2.
  const bool inside = direction == swipeDirection::Up ? y > RotateRangeMin : y < RotateRangeMax;
  if (!inside) return;
  e.y = y;
  CanonObj->setEulerAngles(e);
}

void CanonController::power(float dx, swipeDirection direction) {
  const float step = dx * verRotationSpeed * Time::deltaTime();
  const float next = BlastPower + step;
  const bool inside = direction == swipeDirection::Right ? next < PowerRangeMax : next > PowerRangeMin;
  // A refused step returns before the tilt, which keeps the model's angle matched to the power. An
  // accepted step of 1 raises the power from 5 to 6 and tilts the model by 2 degrees.
  if (!inside) return;
  BlastPower = next;
  if (!CanonObj) return;
  // More power lifts the arm: the tilt follows the power, twice as fast.
  Vector3 e = CanonObj->eulerAngles();
  e.z -= 2.0f * step;
  CanonObj->setEulerAngles(e);
}

void CanonController::FireBall() {
  // The reload starts before the launch point is checked, so a failed shot costs the full cooldown
  // too.
  nextFireTime = Time::time() + coolDownTime;
  if (!ShotPoint) {
    Debug::LogWarning("CanonController: no launch point; nothing is fired");
    return;
  }
  _ball = Instantiate(Cannonball.get(), ShotPoint->position(), ShotPoint->rotation());
  if (_ball) {
    if (auto* body = _ball->GetComponent<Rigidbody>()) {
      // Velocity is set directly, so the ball's mass does not affect its launch speed.
      body->setVelocity(ShotPoint->up() * BlastPower);
    } else {
      Debug::LogWarning("CanonController: the ball has no rigid body; it will not fly");
    }
  }
  // The muzzle effect is made for the model's frame (front −x), as on the drag catapult.
  const Quaternion facing = CanonObj ? CanonObj->rotation() : ShotPoint->rotation();
  if (GameObject* muzzle = Instantiate(Explosion.get(), ShotPoint->position(), facing)) {
    muzzle->transform()->setLocalScale(Vector3(1.5f));
    Projectile3D::PlayEffectSound(muzzle);
    Destroy(muzzle, 2.0f);
  }
  Screenshake::ShakeAmount = 0.2f;
}

void CanonController::showPreview(bool shown) {
  if (auto* preview = GetComponent<DrawProjection>()) preview->Show(shown);
}

void CanonController::setLabel(const char* text) {
  // Update calls this each frame; the comparison avoids rewriting an unchanged label.
  if (CanonText && CanonText->text != text) CanonText->text = text;
}

}  // namespace rp
