/*
 * Turns a press into a cast by button id. Awake fills the references the scene left empty and
 * registers the button with its ButtonInfo, which SpellButtonActive later uses around the cast.
 */
#include "game/spells/spellButton.h"

#include "game/spells/ButtonInfo.h"
#include "game/spells/SpellsWrapper.h"
#include "game/state/AudioManager.h"

namespace rp {

void spellButton::Awake() {
  if (!_buttonInfo) _buttonInfo = GetComponent<ButtonInfo>();
  if (!_audioManager) _audioManager = FindObjectOfType<AudioManager>();
  if (!_spellWrapper) _spellWrapper = FindObjectOfType<SpellsWrapper>();
  if (_buttonInfo) _buttonInfo->_spellButton = this;
}

int spellButton::SoundOf(int spellId) {
  switch (spellId) {
    case SpellsWrapper::kHealId:
      return AudioManager::kHeal;
    case SpellsWrapper::kMeteorId:
      return AudioManager::kMeteor;
    case SpellsWrapper::kBomberId:
      return AudioManager::kBomber;
    case SpellsWrapper::kStunId:
      return AudioManager::kStun;
    case SpellsWrapper::kIceId:
      return AudioManager::kIce;
    default:
      return -1;
  }
}

void spellButton::SpellButtonActive() {
  if (const int sound = SoundOf(id); sound >= 0) {
    // A sound id of 0 or more ends the choice here; mine (1) and poison (7) get -1 from SoundOf
    // and go to the overlay branch.
    if (_audioManager) _audioManager->SFXPlay(sound);
  } else if ((id == SpellsWrapper::kMineId || id == SpellsWrapper::kPoisonId) && _buttonInfo) {
    _buttonInfo->AdsButtonChecker(false);
  }
  if (_spellWrapper) _spellWrapper->AdsSpells(id);
  // Comes after the cast, so the check sees what the cast changed.
  if (_buttonInfo) _buttonInfo->CheckStatus();
}

}  // namespace rp
