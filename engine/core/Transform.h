#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rp {

// Position, rotation and scale of a game object, relative to its parent.
class Transform final : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other);  // copies the local values, not the place in the hierarchy

  const Vector3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    moved();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    moved();
  }
  const Vector3& localScale() const { return localScale_; }
  void setLocalScale(const Vector3& s) {
    localScale_ = s;
    moved();
  }

  Vector3 position() const;
  void setPosition(const Vector3& world);
  Quaternion rotation() const;
  void setRotation(const Quaternion& world);
  // Degrees, each read back in 0…360.
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void setEulerAngles(const Vector3& degrees) { setRotation(math::Euler(degrees)); }
  Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(math::Euler(degrees)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  const Matrix4& localToWorldMatrix() const { return placed().matrix; }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

  void Translate(const Vector3& worldDelta) { setPosition(position() + worldDelta); }
  // Turns by Euler angles in degrees about the object's own axes.
  void Rotate(const Vector3& degrees) { setLocalRotation(localRotation_ * math::Euler(degrees)); }
  void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3(0, 1, 0));

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless `worldPositionStays` is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  // The direct child with this name, or null.
  Transform* Find(std::string_view name) const;
  Transform* root();
  bool IsChildOf(const Transform& other) const;

  // Changes whenever the world placement may have changed (this object or a parent moved, turned,
  // scaled or was re-parented), so that a reader can tell that nothing moved without working it out.
  std::uint32_t placementVersion() const { return placed().version; }

 private:
  friend class World;
  void detachFromParent();

  // The world placement, worked out on first read after a change and kept until the next one. A
  // change drops it for the whole subtree; a subtree whose root has none kept has none below either.
  struct Placed {
    Matrix4 matrix{1.0f};
    Quaternion rotation = math::Identity();
    Vector3 scale{1.0f};
    std::uint32_t version = 0;
    bool valid = false;
  };
  const Placed& placed() const {
    if (!placed_.valid) place();
    return placed_;
  }
  void place() const;
  void moved() {
    if (placed_.valid) forgetPlacement();
  }
  void forgetPlacement();

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = math::Identity();
  Vector3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Placed placed_;
};

}  // namespace rp
