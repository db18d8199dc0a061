#pragma once

#include <chrono>

#include "engine/Engine.h"

namespace rp {

// Measures how long the player was away: stores the local time at every save point and, when created,
// the span since the last one.
class TimeLastSession : public Behaviour {
 public:
  using Span = std::chrono::seconds;

  // From the last save point to the creation of the current object; zero when there is none, when the
  // stored text cannot be read back (the locale changed) or when it lies in the future (clock changed).
  static Span ts;

  void Awake() override;
  void CheckTime();
  void SaveTime();

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
};

}  // namespace rp
