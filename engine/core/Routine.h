#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace rp {

using RoutineId = std::uint64_t;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, GameTime, RealTime, EndOfFrame, Until };
  Kind kind = Kind::NextFrame;
  double until = 0.0;
  std::function<bool()> condition;
};

// The return type of a routine: a C++20 coroutine that a behaviour starts with StartCoroutine.
//   Routine Spawn() { co_await WaitForSeconds(1.0f); ... }
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Base of the awaitables: each fills in what the routine waits for.
struct RoutineAwaitable {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

// Waits seconds of game time (stops while the time scale is 0, runs faster at 2).
struct WaitForSeconds : RoutineAwaitable {
  explicit WaitForSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
  float seconds;
};

// Waits seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime : RoutineAwaitable {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
  float seconds;
};

// Resumes on the next frame.
struct NextFrame : RoutineAwaitable {
  void await_suspend(Routine::Handle h) const;
};

// Resumes after this frame has been drawn.
struct WaitForEndOfFrame : RoutineAwaitable {
  void await_suspend(Routine::Handle h) const;
};

// Resumes on the first frame (after this one) on which the condition holds.
struct WaitUntil : RoutineAwaitable {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  void await_suspend(Routine::Handle h) const;
  std::function<bool()> condition;
};

}  // namespace rp
