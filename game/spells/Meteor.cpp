/*
 * Forwards a press to SpellsWrapper::UseMeteor; Start looks up the references left unset, and
 * without a spell book nothing happens.
 */
#include "game/spells/Meteor.h"

#include "game/spells/ButtonInfo.h"
#include "game/spells/SpellsWrapper.h"

namespace rp {

void Meteor::Start() {
  if (!_buttonInfo) _buttonInfo = GetComponent<ButtonInfo>();
  if (!_spellWrapper) _spellWrapper = FindObjectOfType<SpellsWrapper>();
}

void Meteor::SpellMeteor() {
  if (_spellWrapper) _spellWrapper->UseMeteor();
}

}  // namespace rp
