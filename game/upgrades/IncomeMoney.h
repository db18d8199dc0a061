#pragma once

#include <string>

#include "engine/Engine.h"

namespace rp {

class Text;

// The research effect that raises the gold an enemy kill pays, by 0.3 a level.
class IncomeMoney : public Behaviour {
 public:
  static constexpr float kStep = 0.3f;
  // Gold per kill, shared by every object of the kind.
  static float MoneyForKill;

  int _level = 0;
  // What a kill pays, "6.0g/kill".
  Ref<Text> _moneyForKillDisplayText;

  void Awake() override;
  // One research level, saved.
  void Upgrade();
  int GetCurrentPrice() const;
  // Gold per kill as it is shown: one decimal, then "g/kill".
  static std::string KillGoldText(float gold);
  // What a kill pays at this rate: the settings multiply it (the timed triple-gold bonus comes on top).
  static float PaidPerKill();

 private:
  void load();
  void refreshTexts();
};

}  // namespace rp
