/*
 * Manages the ownership of coroutine frames and records what a suspended routine waits for. Each
 * co_await writes a kind and, where needed, a deadline or condition into the promise, from which
 * the scheduler decides when to resume.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"

namespace rp {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to sort it by type. Because it is caught again here, the coroutine goes on to
    // its final suspend point and counts as done.
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Debug::LogError("routine stopped by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  // The deadline is absolute: waiting 1.5 s from game time 10 gives 11.5.
  h.promise().wait = {RoutineWait::Kind::GameTime, Engine::Current().clock().time + seconds, {}};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().wait = {
      RoutineWait::Kind::RealTime, Engine::Current().clock().realtimeSinceStartup + seconds, {}};
}

void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0, {}};
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = {RoutineWait::Kind::EndOfFrame, 0.0, {}};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  h.promise().wait = {RoutineWait::Kind::Until, 0.0, condition};
}

}  // namespace rp
