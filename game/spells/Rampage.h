#pragma once

#include <array>
#include <vector>

#include "engine/Engine.h"
#include "game/upgrades/RampageUpgrade.h"

namespace rp {

class ArcherCoreUpgrade;
class AudioManager;
class Button;
class Image;
class Text;
class Wallet;
class WarriorsCoreUpgrade;

// Rampage: gold buys a few seconds in which every defender line fights with its health and attack
// multiplied, X2 for the first rampage of a level and one more for each after it, up to X5. Two slots
// run independently (the stronger running one holds); the research lengthens every rampage by half a
// second a level.
class Rampage : public Behaviour, public RampageUpgrade {
 public:
  static constexpr int kSlots = 2;
  // Gold of a rampage from each slot.
  static constexpr std::array<int, kSlots> kCost{800, 950};
  static constexpr int kMaxMultiplier = 4;
  static constexpr float kDefaultDuration = 10.0f;
  static constexpr float kUpgradeStep = 0.5f;

  // Shows the length of a rampage.
  Ref<Text> timerRampageDisplayText;
  // "X2" … "X5" per slot.
  std::array<Ref<Text>, kSlots> multiplierDisplayText;
  // Gold of each slot's line button.
  std::array<int, kSlots> price = kCost;
  // Seconds a rampage lasts (saved).
  float timerRampage = kDefaultDuration;
  // Time left of each slot, as the fill of a ring.
  std::array<Ref<Image>, kSlots> progress;
  std::array<Ref<GameObject>, kSlots> _activeUITimer;
  // Each slot's step: the lines fight at (step + 1) times their numbers while it runs.
  std::array<int, kSlots> _multiplier{0, 0};
  std::array<float, kSlots> _timer{0.0f, 0.0f};
  bool _isActive1 = false;
  bool _isActive2 = false;
  Ref<Wallet> _wallet;
  Ref<AudioManager> _audioManager;
  // The lines the rampage strengthens: the sword and spear rows, and the archers.
  std::vector<Ref<WarriorsCoreUpgrade>> _warriorsLine;
  Ref<ArcherCoreUpgrade> _archersLine;
  // The slots' buttons: usable while the gold covers them.
  std::array<Ref<Button>, kSlots> rampageButtons;

  void Awake() override;
  void Start() override;
  void Update() override;

  // A rampage for the slot's cost in gold; nothing while the gold is short.
  void UseRampage(int id);
  // A rampage for a video: no payment.
  void AdsRampage(int id);
  // A rampage for the slot's line button price in gold.
  void RampageButtonLine(int id);
  // The research: half a second longer, saved.
  void Upgrade() override;

  bool running(int id) const;
  // The factor the lines fight at now: that of the strongest running slot, 1 when none runs.
  float factor() const;

 private:
  void load();
  void showLength();
  void startSlot(int id);
  void stopSlot(int id);
  void countDown(int id);
  void applyToLines(float value);
  void refreshButtons();
  bool pay(int gold);
  bool& activeFlag(int id);
  static bool validSlot(int id);
};

}  // namespace rp
