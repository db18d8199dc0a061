#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Object.h"

namespace rp {

class RefBase;

// While a copy of an object tree is made, every reference copied along is noted here so that the ones
// pointing into the original tree can be moved onto the copy once the whole tree exists.
class RefRemapSession {
 public:
  RefRemapSession();
  ~RefRemapSession();
  RefRemapSession(const RefRemapSession&) = delete;
  RefRemapSession& operator=(const RefRemapSession&) = delete;

  void map(const Object& original, const Object& copy);
  void apply();

  static void NoteCopy(RefBase* ref);
  static void NoteMove(RefBase* from, RefBase* to);
  static void NoteGone(RefBase* ref);

 private:
  RefRemapSession* previous_;
  std::unordered_set<RefBase*> refs_;
  std::unordered_map<const ObjectHandle*, std::shared_ptr<ObjectHandle>> copies_;
};

class RefBase {
 public:
  // Whether this reference and `other` name the same living object (two empty references are equal).
  bool sameTarget(const RefBase& other) const { return target() == other.target(); }

 protected:
  RefBase() = default;
  explicit RefBase(const Object* object) {
    if (object != nullptr) handle_ = object->handle();
  }
  RefBase(const RefBase& other) : handle_(other.handle_) { RefRemapSession::NoteCopy(this); }
  RefBase(RefBase&& other) noexcept : handle_(std::move(other.handle_)) {
    RefRemapSession::NoteMove(&other, this);
  }
  RefBase& operator=(const RefBase& other) {
    handle_ = other.handle_;
    RefRemapSession::NoteCopy(this);
    return *this;
  }
  RefBase& operator=(RefBase&& other) noexcept {
    handle_ = std::move(other.handle_);
    RefRemapSession::NoteMove(&other, this);
    return *this;
  }
  ~RefBase() { RefRemapSession::NoteGone(this); }

  Object* target() const { return handle_ ? handle_->target : nullptr; }

 private:
  friend class RefRemapSession;
  std::shared_ptr<ObjectHandle> handle_;
};

// A weak reference to a game object or component. It reads as empty once its target is destroyed, so
// `if (ref)` is the existence test and no pointer can dangle. Copies of an object tree made with
// Instantiate point their references at their own parts.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}               // NOLINT: implicit like a pointer
  Ref(T* object) : RefBase(object) {}  // NOLINT: implicit like a pointer
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : RefBase(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const { return static_cast<T*>(target()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }  // NOLINT: reads like a pointer
  void reset() { *this = Ref(); }
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
  return a.get() == b.get();
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
  return a.get() == nullptr;
}

}  // namespace rp
