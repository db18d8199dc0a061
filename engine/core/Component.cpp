/*
 * Answers a component's questions about its game object by forwarding them, with null, empty or
 * false while it has none.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace rp {

Component::Component(const Component& other) : Object(other) {}

Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::tag() const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  return gameObject_ ? gameObject_->tag() : kNone;
}

bool Component::CompareTag(std::string_view tag) const {
  return gameObject_ && gameObject_->CompareTag(tag);
}

}  // namespace rp
