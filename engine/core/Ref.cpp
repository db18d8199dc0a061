/*
 * Redirects references copied with an object tree to the copied objects. Sessions nest per thread,
 * and the innermost one notes references as they are copied, moved or destroyed; call apply only
 * after every pair has been mapped.
 */
#include "engine/core/Ref.h"

namespace rp {

namespace {
thread_local RefRemapSession* currentSession = nullptr;
}

RefRemapSession::RefRemapSession() : previous_(currentSession) {
  currentSession = this;
}

RefRemapSession::~RefRemapSession() {
  currentSession = previous_;
}

void RefRemapSession::map(const Object& original, const Object& copy) {
  copies_[original.handle().get()] = copy.handle();
}

void RefRemapSession::apply() {
  for (RefBase* ref : refs_) {
    if (!ref->handle_) continue;
    auto found = copies_.find(ref->handle_.get());
    // A reference to something outside the copied tree has no entry here and keeps its target.
    if (found != copies_.end()) ref->handle_ = found->second;
  }
  refs_.clear();
}

void RefRemapSession::NoteCopy(RefBase* ref) {
  if (currentSession != nullptr) currentSession->refs_.insert(ref);
}

void RefRemapSession::NoteMove(RefBase* from, RefBase* to) {
  if (currentSession == nullptr) return;
  if (currentSession->refs_.erase(from) > 0) currentSession->refs_.insert(to);
}

void RefRemapSession::NoteGone(RefBase* ref) {
  if (currentSession != nullptr) currentSession->refs_.erase(ref);
}

}  // namespace rp
