/*
 * Passes a press to SpellsWrapper::UsePoison, which deals with payment and placement; Start looks
 * up only the references left unset.
 */
#include "game/spells/PoisonButton.h"

#include "game/spells/ButtonInfo.h"
#include "game/spells/SpellsWrapper.h"

namespace rp {

void PoisonButton::Start() {
  if (!_buttonInfo) _buttonInfo = GetComponent<ButtonInfo>();
  if (!_spellWrapper) _spellWrapper = FindObjectOfType<SpellsWrapper>();
}

void PoisonButton::SpellPoison() {
  if (_spellWrapper) _spellWrapper->UsePoison();
}

}  // namespace rp
