#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rp {

class Object;

// Shared between an object and every weak reference to it; cleared when the object is destroyed.
struct ObjectHandle {
  Object* target = nullptr;
};

// Base of game objects and components: a name, a unique id and the handle weak references use.
class Object {
 public:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: same name, its own id and handle.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::uint64_t instanceId() const { return instanceId_; }
  const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

  // Marks the object for removal at the end of the frame, or `delaySeconds` of game time later.
  static void Destroy(Object* object, float delaySeconds = 0.0f);

 protected:
  // Called by the engine when the object is really removed: every weak reference reads empty from here on.
  void detachHandle();
  friend class Engine;

 private:
  std::string name_;
  std::uint64_t instanceId_;
  std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace rp
