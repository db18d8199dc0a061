#pragma once

#include "engine/Engine.h"

namespace rp {

class Text;

// The research bonus of the tap attack: the damage one tap deals to an enemy or a boss.
class TapDamage : public Behaviour {
 public:
  static constexpr int kStep = 5;
  static int TapDamageValue;

  // "N per tap", where the research shows it.
  Ref<Text> _damageDisplayText;

  void Start() override;
  // One research level: +5, saved.
  void Upgrade();

 private:
  void load();
};

}  // namespace rp
