#pragma once

#include "engine/Engine.h"

namespace rp {

class Button;
class Text;
class Wallet;
class spellButton;

// A price button: the price it shows and asks (a spell's gems, a tower's gold), with an overlay that
// has a button of its own.
class ButtonInfo : public Behaviour {
 public:
  int price = 0;
  Ref<GameObject> _blockImage;
  Ref<Text> _priceDisplayText;
  Ref<Wallet> _wallet;
  // The spell button on the same object, which fills this in.
  Ref<spellButton> _spellButton;

  void Start() override;
  // Switches the overlay's button on or off.
  void AdsButtonChecker(bool value);
  // Called after every press of a spell button; the price button has nothing to re-check.
  void CheckStatus() {}
};

}  // namespace rp
