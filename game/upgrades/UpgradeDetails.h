#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace rp {

class AudioSource;
class Image;
class Text;
class Wallet;

// One research item: gold starts a countdown of the item's research time for its level; when it runs
// out the level rises and the effect on ActiveElemeny improves. A running research can be cut by five
// hours or finished at once for gems. The countdown runs on game time and is saved when it starts, at
// every cut and when the scene goes; the next start takes the time away off it, and completes it before
// the first frame when the time away covers the whole research.
class UpgradeDetails : public Behaviour {
 public:
  static constexpr float kFiveHours = 18000.0f;
  // Gold to start a research: this many times the next level.
  static constexpr int kPriceStep = 250;

  // Forms the saved keys; distinct per item.
  int Id = 0;
  // Per level: research seconds, the gold price shown, the gem price of finishing at once. A level past
  // the end of the shortest list is the top: nothing more to research.
  std::vector<float> TimeResearch;
  std::vector<int> Price;
  std::vector<int> gemPrice;
  // Completed research levels (saved).
  int Level = 0;
  Ref<Text> priceDisplayText;
  Ref<Text> gemPriceDisplayText;
  Ref<Text> LevelDisplayText;
  Ref<Text> timerDisplayText;
  // Filled by the elapsed share of the research.
  Ref<Image> researchProgressDisplay;
  // Carries the effect components.
  Ref<GameObject> ActiveElemeny;
  Ref<AudioSource> _clickAudios;
  Ref<Wallet> _wallet;
  // Seconds left, and seconds done (for the progress fill). Counted in doubles: a float loses a
  // frame's step in the rounding once hours are left.
  double timer = 0.0;
  double tempTimer = 0.0;
  // 1 while a research runs (saved).
  int _isprocess = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The start button.
  void Upgrade();
  void UseUpgrade();
  // Five hours off the running research.
  void AdsUpgradeProcess();
  // Finishes the running research for gems.
  void GemUpgradeProcess();
  void SaveTimer();
  void UpdateLevel();
  void UpdateText();
  int GetCurrentPrice() const;

  bool running() const { return _isprocess == 1; }
  // The level has nothing left to research.
  bool maxed() const;
  // The research time of the current level (0 at the top).
  float researchTime() const;
  // The gem price of finishing the current level (0 at the top).
  int currentGemPrice() const;
  // Whether ActiveElemeny carries an effect.
  bool hasEffect() const;
  // Hours, minutes and seconds left: "1:01:01".
  static std::string FormatTimer(double seconds);

 private:
  void resumeAfterAway();
  void complete();
  void upgradeEffects();
  void playClick();
  std::string key(const char* prefix) const;
};

}  // namespace rp
