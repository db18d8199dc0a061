/*
 * Moves the camera around a fixed point by a random offset whose size is the sum of a slow-fading
 * shake and a fast-fading kick. Other code only sets the two static strengths; FixedUpdate() fades
 * and applies them.
 */
#include "game/catapult/Screenshake.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "services/save/SaveKeys.h"

namespace rp {

namespace {

// A direction picked evenly over the sphere.
Vector3 randomUnitVector() {
  // Points outside the unit ball are redrawn, as the cube's corners would favour diagonal
  // directions; very short ones are redrawn to keep the division sound. After 16 misses the
  // direction is straight up.
  for (int tries = 0; tries < 16; ++tries) {
    const Vector3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    const float length = glm::length(v);
    if (length > 0.01f && length <= 1.0f) return v / length;
  }
  return Vector3(0.0f, 1.0f, 0.0f);
}

}  // namespace

Ref<Screenshake> Screenshake::Instance;
float Screenshake::ShakeAmount = 0.0f;
float Screenshake::ImpactAmount = 0.0f;
const ClassWideFields kClassWideFields(Screenshake::ShakeAmount, Screenshake::ImpactAmount);

void Screenshake::Awake() {
  RegisterInstance(Instance, this);
  if (!cam) cam = GetComponent<Camera>();
  if (!cam) cam = Camera::main();
  // Taken once: every step places the camera relative to this point, so offsets do not add up, and
  // movement by other code is overwritten.
  if (cam) StartingPosition = cam->transform()->position();
}

bool Screenshake::Reduced() {
  return PlayerPrefs::GetInt(keys::kReduceShake) == 1;
}

void Screenshake::SetReduced(bool reduced) {
  PlayerPrefs::SetInt(keys::kReduceShake, reduced ? 1 : 0);
}

void Screenshake::Impact(float strength) {
  // The stronger kick wins and they do not add: 0.3 during a kick of 0.5 changes nothing.
  ImpactAmount = std::max(ImpactAmount, strength);
}

void Screenshake::FixedUpdate() {
  if (!cam) return;
  ShakeAmount -= ShakeAmount * 0.001f;
  // Shrinking by a share would not reach zero soon, so the tail is cut: a kick of 0.5 drops below
  // 0.001 after 39 steps and is zeroed on the next.
  ImpactAmount = ImpactAmount > 0.001f ? ImpactAmount * kImpactKeep : 0.0f;
  const float total = ShakeAmount + ImpactAmount;
  // Still, the camera needs no random draw (and leaves the random sequence to the rest of the game).
  const float strength = Reduced() ? total * kReducedShare : total;
  const Vector3 offset = total != 0.0f ? randomUnitVector() * strength : Vector3(0.0f);
  cam->transform()->setPosition(StartingPosition + offset);
}

}  // namespace rp
