#pragma once

#include "game/battle/PowerUp.h"

namespace rp {

// The gems a dying boss drops: a tap collects them once.
class GemsUp : public PowerUp {
 protected:
  void collect(Wallet& wallet) override;
  void count() override;
  void draw() override;
};

}  // namespace rp
