#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class TimerCount;

// The timed bonuses a rewarded video grants: double game speed for a few minutes and triple gold per
// kill for a number of levels. Triple gold lives in the saved count of levels left, so it carries over
// scene loads and restarts; double speed lives with the level's scene.
class AdsButton : public Behaviour {
 public:
  static Ref<AdsButton> Instance;
  static constexpr int kTimeBonus = 0;
  static constexpr int kMoneyBonus = 1;
  static constexpr float kBonusSpeed = 2.0f;
  // Game seconds of double speed per minute the offer names (one real minute at double speed).
  static constexpr int kSecondsPerMinute = 120;
  // Game seconds the double speed runs beyond its length (one real second at double speed).
  static constexpr float kExtraSeconds = 2.0f;

  // Entry 0: the length of the double speed in game seconds.
  std::vector<int> generalSpellTimers{0};
  // The multiplier of the gold a kill pays: 3 while the triple gold is in force, otherwise 1.
  int MoneyBonusX = 1;
  bool _isTimeBonus = false;
  bool _isMoneyBonus = false;
  // Levels a new triple gold lasts, the one it is granted in included.
  int levelLeftCount = 0;
  // The two bonus badges of the screen.
  Ref<TimerCount> time2x;
  Ref<TimerCount> coin3x;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // 0 double speed, 1 triple gold, anything else nothing.
  void UseAdsSpell(int id);
  // What a watched video of each offer grants: the bonus and its badge sliding into view.
  void GrantTimeX2();
  void GrantGoldX3();

  // Game seconds of double speed left (0 when it does not run).
  float timeBonusLeft() const { return _isTimeBonus ? _timeBonusLeft : 0.0f; }
  // Levels of triple gold left, the current one included.
  static int SavedLevelsLeft();

 private:
  void endTimeBonus();

  float _timeBonusLeft = 0.0f;
};

}  // namespace rp
