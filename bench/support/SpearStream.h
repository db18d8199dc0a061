#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class Enemy;
class WarriorAttack_1;

// Keeps `wanted` spears of the spear row in the air, thrown from the row at enemies of the crowd. It
// runs inside the frame, as the defenders' own throws do.
class SpearStream : public Behaviour {
 public:
  int wanted = 0;
  std::vector<Ref<WarriorAttack_1>> throwers;
  const std::vector<Ref<Enemy>>* targets = nullptr;

  void Update() override;
  std::size_t inFlight() const { return flying_.size(); }

 private:
  std::vector<Ref<GameObject>> flying_;
  std::size_t next_ = 0;
};

}  // namespace rp
