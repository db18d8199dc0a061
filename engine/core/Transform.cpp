/*
 * Stores each object's place as local values and works out the world placement on demand. Setters
 * change a local value and call moved, which drops the kept placement of the subtree; the next
 * read goes through placed and place, which bring the parents up to date first. World-space
 * setters convert into the parent's space before storing. SetParent relinks the tree and then
 * tells the world, since a new parent can switch the object on or off.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace rp {

// The kept placement is left out too, since it was worked out under the original's parent.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// A point is scaled first, then turned, then moved: with scale 2 and position 5 on an unturned x
// axis, local 1 lands on 7. Scale is also multiplied axis by axis up the parents, without regard
// to rotation, so 3 under a parent of 2 gives 6.
void Transform::place() const {
  // The same products as reading up the parents each time, so the values do not change.
  const Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1.0f), localScale_);
  if (parent_ != nullptr) {
    const Placed& up = parent_->placed();
    placed_.matrix = up.matrix * local;
    placed_.rotation = up.rotation * localRotation_;
    placed_.scale = up.scale * localScale_;
  } else {
    placed_.matrix = local;
    placed_.rotation = localRotation_;
    placed_.scale = localScale_;
  }
  ++placed_.version;
  placed_.valid = true;
}

// place validates the parent before the child, so below an invalid transform nothing is valid.
// That lets moved stop there, and further changes before the next read walk no children.
void Transform::forgetPlacement() {
  placed_.valid = false;
  for (Transform* child : children_) child->moved();
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vector3& world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  moved();
}

Quaternion Transform::rotation() const {
  return placed().rotation;
}

void Transform::setRotation(const Quaternion& world) {
  const Quaternion q = glm::normalize(world);
  // World rotation is parent times local, so the parent's inverse goes on the left: a world turn
  // of 120 degrees about y under a parent turned 90 is stored as 30.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
  moved();
}

Vector3 Transform::lossyScale() const {
  return placed().scale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
  const Vector3 dir = worldTarget - position();
  // A target this close gives no usable direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  setRotation(math::LookRotation(dir, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent != nullptr && newParent->IsChildOf(*this)) return;  // would make a loop
  // Read before detaching, because these values depend on the old parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  detachFromParent();
  parent_ = newParent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    // A world scale of 6 under a parent scale of 2 becomes 3. An axis where the parent's scale is
    // 0 takes the world value, which avoids a division by zero.
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
  }
  // Needed for the direct write to localScale_, and for an object that had no parent, where
  // detachFromParent returns before it drops the placement read above.
  moved();
  // Last, because this may run behaviour callbacks, which must find the links and local values
  // already in place.
  if (gameObject() != nullptr) Engine::Current().world().onParentChanged(*gameObject());
}

void Transform::detachFromParent() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  moved();
}

// With duplicate names the first in child order is returned.
Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject() && child->gameObject()->name() == name) return child;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

}  // namespace rp
