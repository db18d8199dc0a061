#pragma once

#include "engine/Engine.h"
#include "game/state/DataEvent.h"

namespace rp {

class AudioSource;

// The only holder of gold and gems. Nothing is kept in memory: every read and change goes straight to
// the settings store, so a balance survives a crash as soon as the change call returns.
class Wallet : public Behaviour {
 public:
  static Ref<Wallet> Instance;

  DataEventFloat MoneyChange;
  DataEvent GemsChange;
  Ref<AudioSource> _audioSource;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Gold truncated toward zero.
  int GetMoney() const;
  // Adds `moneys` (may be negative) and raises MoneyChange with the new total.
  void SetMoney(float moneys);
  int GetGems() const;
  // Adds `gem` (may be negative) and raises GemsChange with the new total.
  void SetGems(int gem);
  void CoinSoundPlay();
  // The saved balances, for readers that have no wallet at hand (analytics, tests).
  static int StoredMoney();
  static int StoredGems();
  void AddMoneyCheat();
};

}  // namespace rp
