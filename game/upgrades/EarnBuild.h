#pragma once

#include "engine/Engine.h"

namespace rp {

class Text;
class Wallet;

// The research effect that pays gold for time played: `level` gold every minute of game time.
class EarnBuild : public Behaviour {
 public:
  static constexpr float kPeriod = 60.0f;

  // Gold per minute: the research levels bought ("earnLevel") plus one.
  int level = 1;
  float timer = 0.0f;
  Ref<Wallet> _wallet;
  // "+N/min", where the income shows.
  Ref<Text> _earnDisplayText;
  Ref<Text> _earnDisplayTextWindow;

  void Awake() override;
  void Start() override;
  void Update() override;
  // One research level: one more gold a minute.
  void Upgrade();

 private:
  void load();
  void showIncome();
};

}  // namespace rp
