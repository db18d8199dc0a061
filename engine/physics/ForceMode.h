#pragma once

namespace rp {

// How Rigidbody::AddForce reads its vector. Every mode takes effect at the next fixed step.
enum class ForceMode {
  Force,           // newtons for one fixed step: Δv = F·Δt / m
  Acceleration,    // for one fixed step, whatever the mass: Δv = a·Δt
  Impulse,         // Δv = J / m
  VelocityChange,  // Δv = v
};

}  // namespace rp
