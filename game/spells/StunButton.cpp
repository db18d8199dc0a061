/*
 * Passes a press on to UseStun of the scene's spell book, and does nothing when there is none.
 */
#include "game/spells/StunButton.h"

#include "game/spells/ButtonInfo.h"
#include "game/spells/SpellsWrapper.h"

namespace rp {

void StunButton::Start() {
  if (!_buttonInfo) _buttonInfo = GetComponent<ButtonInfo>();
  if (!_spellWrapper) _spellWrapper = FindObjectOfType<SpellsWrapper>();
}

void StunButton::SpellStun() {
  if (_spellWrapper) _spellWrapper->UseStun();
}

}  // namespace rp
