#include "app/AutoSwiper.h"

#include <algorithm>
#include <cmath>

#include "app/AutoPlayer.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "game/catapult/CanonController.h"
#include "game/catapult/DrawProjection.h"

namespace rp {

namespace {

// Swipes shorter than the catapult's threshold do not count; longer ones move it further.
constexpr float kMinMove = 24.0f;
constexpr float kMaxMove = 240.0f;

float bearing(const Vector3& from, const Vector3& to) {
  return std::atan2(to.z - from.z, to.x - from.x) * math::kRad2Deg;
}

float reach(const Vector3& from, const Vector3& to) {
  return glm::length(Vector2(to.x - from.x, to.z - from.z));
}

float sized(float pixels) {
  return std::copysign(std::clamp(std::abs(pixels), kMinMove, kMaxMove), pixels);
}

}  // namespace

Vector3 AutoSwiper::Lead(const Vector3& position, const Vector3& velocity) {
  const CanonController* canon = CanonController::Instance;
  if (canon == nullptr || !canon->ShotPoint) return position;
  const Vector3 shot = canon->ShotPoint->position();
  const Vector3 launch = canon->ShotPoint->up() * canon->BlastPower;
  const float ground = glm::length(Vector2(launch.x, launch.z));
  if (!(ground > 0.1f)) return position;
  // Flight time as the horizontal distance over the horizontal speed; a few rounds settle it.
  Vector3 aim = position;
  for (int i = 0; i < 3; ++i) aim = position + velocity * (reach(shot, aim) / ground);
  return aim;
}

Vector2 AutoSwiper::toward(const Vector3& target, const Vector3& landing) const {
  const CanonController& canon = *CanonController::Instance;
  const Vector3 shot = canon.ShotPoint->position();
  float turn = bearing(shot, target) - bearing(shot, landing);
  if (turn > 180.0f) turn -= 360.0f;
  if (turn < -180.0f) turn += 360.0f;
  const float far = reach(shot, target) - reach(shot, landing);
  // How far the landing lies beside the target: its reach times the turn in radians.
  const float sideways = turn * math::kDeg2Rad * reach(shot, landing);
  const float dt = std::max(Time::deltaTime(), 1.0f / 240.0f);
  if (std::abs(sideways) > std::abs(far)) {
    // A swipe up lowers the yaw, which turns the catapult toward +z: the bearing grows.
    const float pixels = canon.rotationSpeed > 0.0f ? turn / (canon.rotationSpeed * dt) : 0.0f;
    return finger_ + Vector2(0.0f, sized(pixels));
  }
  // Over the field the reach grows by about four units per unit of speed; half that step settles on
  // the target without overshooting it.
  const float power = far * 0.12f;
  const float pixels = canon.verRotationSpeed > 0.0f ? power / (canon.verRotationSpeed * dt) : 0.0f;
  return finger_ + Vector2(sized(pixels), 0.0f);
}

bool AutoSwiper::step(Engine& engine) {
  return gesture(engine, AutoPlayer::PickTarget(), true);
}

bool AutoSwiper::HoldAt(Engine& engine, const Vector3& fieldPoint, bool fire, float frameSeconds) {
  AutoSwiper hand;
  for (int i = 0; i < kMaxMoves + 2; ++i) {
    if (!hand.gesture(engine, fieldPoint, fire)) return false;
    engine.step(frameSeconds);
    if (!hand.down_ || (!fire && hand.aimed_)) return true;
  }
  return true;
}

bool AutoSwiper::gesture(Engine& engine, const std::optional<Vector3>& target, bool release) {
  CanonController* canon = CanonController::Instance;
  if (canon == nullptr || !canon->gameObject()->activeInHierarchy() || !canon->ShotPoint) return false;
  Input& input = engine.system<Input>();
  if (!down_) {
    if (!canon->canAim() || !target) return false;
    const Display& screen = engine.system<Display>();
    finger_ = Vector2(0.5f * static_cast<float>(screen.width()), 0.45f * static_cast<float>(screen.height()));
    input.injectPointer(TouchPhase::Began, finger_.x, finger_.y);
    down_ = true;
    aimed_ = false;
    moves_ = 0;
    return true;
  }
  const auto* preview = canon->GetComponent<DrawProjection>();
  aimed_ = target && preview != nullptr && preview->landing() && reach(*target, *preview->landing()) < kClose;
  if (aimed_ && !release) return true;
  if (moves_ >= kMaxMoves || (moves_ > 0 && (aimed_ || !target))) {
    input.injectPointer(TouchPhase::Ended, finger_.x, finger_.y);
    down_ = false;
    if (canon->isCanonTouch) ++shots_;
    return true;
  }
  if (moves_ == 0 || preview == nullptr || !preview->landing()) {
    // A small first move, under the swipe threshold, shows the preview without changing the aim.
    finger_ += Vector2(4.0f, 0.0f);
  } else {
    finger_ = toward(*target, *preview->landing());
  }
  input.injectPointer(TouchPhase::Moved, finger_.x, finger_.y);
  ++moves_;
  return true;
}

}  // namespace rp
