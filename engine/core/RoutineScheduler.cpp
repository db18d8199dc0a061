/*
 * Runs each routine up to its next wait and resumes it once that wait is over. A new routine runs
 * at once to its first wait; later passes go through the slots and run those that are due.
 * Finished slots are only marked and are removed after a pass, so indexes stay valid while
 * routines start or stop others.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"

namespace rp {

RoutineScheduler::~RoutineScheduler() {
  for (auto& slot : slots_) {
    if (!slot->finished && slot->handle) slot->handle.destroy();
  }
}

RoutineId RoutineScheduler::start(Behaviour& owner, Routine routine) {
  auto slot = std::make_unique<Slot>();
  slot->handle = routine.release();
  slot->owner = &owner;
  // Lowered again in release; stopAll relies on this count to return early.
  ++owner.routines_;
  slot->id = nextId_++;
  // The slots are held by pointer, so this reference survives the vector growing when the routine
  // starts another one during run.
  Slot& ref = *slot;
  slots_.push_back(std::move(slot));
  run(ref);
  return ref.id;
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& slot : slots_) {
    if (slot->id == id && !slot->finished) {
      // A coroutine may only be destroyed while suspended, so one that stops itself just loses its
      // owner here, and run finishes it afterwards.
      if (slot->running) {
        release(*slot);  // destroyed once it reaches its next wait
      } else {
        finish(*slot);
      }
    }
  }
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
  // Most removed behaviours never ran a routine: no need to look through all of them.
  if (owner.routines_ == 0) return;
  for (auto& slot : slots_) {
    if (slot->owner != &owner || slot->finished) continue;
    if (slot->running) {
      release(*slot);
    } else {
      finish(*slot);
    }
  }
}

bool RoutineScheduler::isDue(const Slot& slot, Phase phase) const {
  const RoutineWait& wait = slot.handle.promise().wait;
  // Decided before the frame test below, so a routine that began this wait during the frame can
  // still resume at its end.
  if (phase == Phase::EndOfFrame) return wait.kind == RoutineWait::Kind::EndOfFrame;
  if (wait.kind == RoutineWait::Kind::EndOfFrame) return false;
  // A routine never resumes on the frame on which it started waiting.
  if (slot.suspendedFrame >= clock_.frameCount) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::GameTime:
      return clock_.time >= wait.until;
    case RoutineWait::Kind::RealTime:
      return clock_.realtimeSinceStartup >= wait.until;
    case RoutineWait::Kind::Until:
      // An empty condition counts as met, since calling an empty std::function would throw.
      return !wait.condition || wait.condition();
    case RoutineWait::Kind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::resume(Phase phase) {
  // Routines started while this runs have already run to their first wait.
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Slot& slot = *slots_[i];
    if (slot.finished || slot.owner == nullptr) continue;
    if (isDue(slot, phase)) run(slot);
  }
  if (needsCompaction_) compact();
}

void RoutineScheduler::run(Slot& slot) {
  slot.running = true;
  slot.handle.resume();
  slot.running = false;
  // A wait begun in frame 7 is therefore not due before frame 8, even if its deadline has already
  // passed.
  slot.suspendedFrame = clock_.frameCount;
  if (slot.handle.done() || slot.owner == nullptr) finish(slot);
}

void RoutineScheduler::release(Slot& slot) {
  // A routine stopped while running comes through here twice, from stop and then from finish; the
  // null test keeps it from being counted down twice.
  if (slot.owner != nullptr) --slot.owner->routines_;
  slot.owner = nullptr;
}

void RoutineScheduler::finish(Slot& slot) {
  // The slot is marked and emptied before its frame is destroyed, so a destructor that stops
  // routines finds this one already finished and does not destroy it again.
  slot.finished = true;
  release(slot);
  Routine::Handle handle = slot.handle;
  slot.handle = nullptr;
  needsCompaction_ = true;
  // Destroying the frame runs its locals' destructors, which may stop other routines.
  if (handle) handle.destroy();
}

void RoutineScheduler::compact() {
  needsCompaction_ = false;
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const auto& s) { return s->finished; }),
               slots_.end());
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace rp
