/*
 * Fills the price label once, at Start, so a price set later does not reach the label from here.
 */
#include "game/spells/ButtonInfo.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/Wallet.h"

namespace rp {

void ButtonInfo::Start() {
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  if (_priceDisplayText) _priceDisplayText->text = std::to_string(price);
}

void ButtonInfo::AdsButtonChecker(bool value) {
  if (!_blockImage) return;
  if (Button* button = _blockImage->GetComponent<Button>()) button->interactable = value;
}

}  // namespace rp
