#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace rp {

class Rigidbody;

// A volume that takes part in contacts and queries while it is enabled and its object active. It
// follows its object's position, rotation and scale. A trigger reports OnTriggerEnter/OnTriggerExit
// to both sides' behaviours and stops nothing; a solid collider blocks rigid bodies and reports
// OnCollisionEnter when a rigid body is involved.
//
// Disabling it (or deactivating or destroying its object) drops its contacts without exit calls;
// enabling it again makes everything already inside enter anew at the next fixed step.
class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  Vector3 center{0.0f};  // offset in the object's local space

  // The enabled rigid body on this object or the nearest parent that has one.
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the volume.
  Bounds bounds() const;
  // The point of the volume nearest to `position`; `position` itself when it lies inside.
  Vector3 ClosestPoint(const Vector3& position) const;

  // The volume as it stands now in world space.
  virtual ColliderShape worldShape() const = 0;
  // The volume's own measures before its object's placement (size, radius, height, axis) and its centre:
  // what tells a change of the volume itself from a move of its object.
  virtual Vector4 measures() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The collider's centre in world space, the object's rotation and its scale (component-wise absolute).
  struct Placement {
    Vector3 center;
    Quaternion rotation;
    Vector3 scale;
  };
  Placement placement() const;
};

}  // namespace rp
