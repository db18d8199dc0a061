/*
 * Passes a press to SpellsWrapper::UseMine, which deals with payment and placement; Start looks up
 * only the references left unset.
 */
#include "game/spells/MineButton.h"

#include "game/spells/ButtonInfo.h"
#include "game/spells/SpellsWrapper.h"

namespace rp {

void MineButton::Start() {
  if (!_buttonInfo) _buttonInfo = GetComponent<ButtonInfo>();
  if (!_spellWrapper) _spellWrapper = FindObjectOfType<SpellsWrapper>();
}

void MineButton::SpellMine() {
  if (_spellWrapper) _spellWrapper->UseMine();
}

}  // namespace rp
