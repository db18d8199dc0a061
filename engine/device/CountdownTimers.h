#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/EngineSystem.h"

namespace rp {

class Device;
class Engine;
class SettingsStore;

// Countdowns keyed by id that go on while the game is closed: each keeps its end on the wall clock in the
// settings store, so a restart finds it where it was. The wall clock is read through Device, whose clock
// tests pin. Not game time: a paused game does not hold them.
class CountdownTimers : public EngineSystem {
 public:
  // Saved keys are this prefix and the timer's id; the value is "<end> <length>" in Unix milliseconds.
  static constexpr const char* kKeyPrefix = "CountdownTimer.";

  explicit CountdownTimers(Engine& engine);

  // (Re)starts the timer; a length that is not a positive number runs out at once.
  void start(const std::string& id, double seconds);
  void cancel(const std::string& id);
  // True unless the timer is counting: never started, run out or cancelled.
  bool expired(const std::string& id) const;
  double remainingSeconds(const std::string& id) const;
  // "hh:mm:ss", hours as many digits as they take; whole seconds rounded up, so "00:00:00" means done.
  std::string remainingText(const std::string& id) const;
  // Called once, after an Update, when the timer runs out (or at once on the next frame when it ran out
  // while the game was closed). One handler per id; a later one replaces it.
  void onCompleted(const std::string& id, std::function<void()> handler);

  void onAfterUpdate(float dt) override;

 private:
  struct Countdown {
    std::int64_t endMs = 0;
    std::int64_t lengthMs = 0;
  };

  void load();
  std::int64_t nowMs() const;
  std::int64_t remainingMs(const std::string& id) const;
  void save(const std::string& id, const Countdown& countdown);

  Device& device_;
  SettingsStore& store_;
  std::map<std::string, Countdown> timers_;  // by id, so expiries fire in a fixed order
  std::map<std::string, std::function<void()>> handlers_;
};

}  // namespace rp
