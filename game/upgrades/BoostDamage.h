#pragma once

#include "engine/Engine.h"

namespace rp {

class Text;

// The research bonus added to poison, thrown-weapon, particle, bomb and fire hits.
class BoostDamage : public Behaviour {
 public:
  static constexpr int kStep = 10;
  static int damage;

  // "+N damage", where the research shows it.
  Ref<Text> _damageDisplayText;

  void Start() override;
  // One research level: +10, saved.
  void Upgrade();

 private:
  void load();
};

}  // namespace rp
