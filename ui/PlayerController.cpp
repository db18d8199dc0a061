#include "ui/PlayerController.h"

#include <string_view>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

namespace rp {

namespace {

float keys(Key negative, Key altNegative, Key positive, Key altPositive) {
  float axis = 0.0f;
  if (Input::GetKey(negative) || Input::GetKey(altNegative)) axis -= 1.0f;
  if (Input::GetKey(positive) || Input::GetKey(altPositive)) axis += 1.0f;
  return axis;
}

}  // namespace

float PlayerController::Axis(const char* name) {
  const std::string_view axis(name);
  if (axis == "Horizontal") return keys(Key::Left, Key::A, Key::Right, Key::D);
  if (axis == "Vertical") return keys(Key::Down, Key::S, Key::Up, Key::W);
  return 0.0f;
}

void PlayerController::Update() {
  auto* body = GetComponent<Rigidbody>();
  if (body == nullptr) return;
  const float dt = Time::deltaTime();
  const Vector3 torque(Axis("Horizontal") * Speed * dt, 0.0f, Axis("Vertical") * Speed * dt);
  // A torque acts over one physics step; the body is taken as a solid of unit inertia per unit mass.
  const float mass = body->mass > 0.0f ? body->mass : 1.0f;
  body->setAngularVelocity(body->angularVelocity() + torque * (Time::fixedDeltaTime() / mass));
}

}  // namespace rp
