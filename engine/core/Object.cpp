/*
 * Gives each object its own id and a shared handle that tells weak references whether it still
 * exists, and leaves delayed destruction to the engine.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Engine.h"

namespace rp {

namespace {
std::uint64_t NextInstanceId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(NextInstanceId()), handle_(std::make_shared<ObjectHandle>()) {
  handle_->target = this;
}

Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() {
  // Does no harm if the handle was detached earlier: the target is just set to null again.
  detachHandle();
}

void Object::detachHandle() {
  if (handle_) handle_->target = nullptr;
}

void Object::Destroy(Object* object, float delaySeconds) {
  if (object == nullptr) return;
  Engine::Current().scheduleDestroy(object, delaySeconds);
}

}  // namespace rp
