#pragma once

#include <string>

namespace rp {

// Countdowns by id that keep running while the game is closed: a started one remembers when it ends.
class CountdownTimers {
 public:
  virtual ~CountdownTimers() = default;
  virtual void Start(int id, double seconds) = 0;
  // Seconds left; 0 once it has run out, or when it was never started.
  virtual double Remaining(int id) = 0;
};

// Keeps each countdown's end, in seconds of the device's clock, in the settings store under
// "countdownEnd" + id.
class StoredCountdownTimers : public CountdownTimers {
 public:
  void Start(int id, double seconds) override;
  double Remaining(int id) override;

  static std::string Key(int id);
};

}  // namespace rp
