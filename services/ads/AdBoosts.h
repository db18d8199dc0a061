#pragma once

namespace rp {

// The timed bonuses a video grants (double game speed, triple gold for some levels) and their
// on-screen timers. The boosts of the game implement it.
class AdBoosts {
 public:
  enum Spell { kTime2x = 0, kGold3x = 1 };
  virtual ~AdBoosts() = default;
  // Starts the boost.
  virtual void UseAdsSpell(int spell) = 0;
  // The gold x3 timer counts the levels left.
  virtual void useCoin3x() = 0;
  // Brings the boost's timer into view.
  virtual void playanimate(int spell) = 0;
};

// Until the boosts are in the game: each grant is told in the log and nothing else happens.
class NoAdBoosts : public AdBoosts {
 public:
  void UseAdsSpell(int spell) override;
  void useCoin3x() override {}
  void playanimate(int /*spell*/) override {}
};

}  // namespace rp
