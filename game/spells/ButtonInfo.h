#pragma once

#include "engine/Engine.h"

namespace rp {

class Button;
class Text;
class Wallet;

// A price button: the price it shows and asks (a spell's gems, a tower's gold), with an overlay that
// has a button of its own.
class ButtonInfo : public Behaviour {
 public:
  int price = 0;
  Ref<GameObject> _blockImage;
  Ref<Text> _priceDisplayText;
  Ref<Wallet> _wallet;

  void Start() override;
  // Switches the overlay's button on or off.
  void AdsButtonChecker(bool value);
};

}  // namespace rp
