#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace rp {

class Behaviour;
struct Clock;

// Keeps every running routine and resumes each one on the frame its wait is over.
class RoutineScheduler {
 public:
  enum class Phase { AfterUpdate, EndOfFrame };

  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId start(Behaviour& owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(const Behaviour& owner);
  void resume(Phase phase);
  std::size_t count() const;

 private:
  struct Slot {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    RoutineId id = 0;
    std::uint64_t suspendedFrame = 0;
    bool running = false;
    bool finished = false;
  };

  bool isDue(const Slot& slot, Phase phase) const;
  void run(Slot& slot);
  void finish(Slot& slot);
  // Parts the routine from its owner: it is gone at its next wait if it is running now.
  static void release(Slot& slot);
  void compact();

  const Clock& clock_;
  std::vector<std::unique_ptr<Slot>> slots_;
  RoutineId nextId_ = 1;
  bool needsCompaction_ = false;
};

}  // namespace rp
