#pragma once

#include "engine/Engine.h"
#include "game/catapult/TapPickup.h"

namespace rp {

class AudioSource;
class Wallet;

// The gold a dying boss drops: a tap collects it once.
class PowerUp : public Behaviour, public TapPickup {
 public:
  int moneyPickUp = 0;
  Ref<Wallet> _wallet;
  Ref<AudioSource> _audioSource;

  void Start() override;
  void Pickup() override;

 protected:
  // What the pickup adds, and the level's count it raises.
  virtual void collect(Wallet& wallet);
  virtual void count();
  virtual void draw();

 private:
  bool _collected = false;
};

}  // namespace rp
