#pragma once

#include "engine/Engine.h"

namespace rp {

class AudioManager;
class ButtonInfo;
class SpellsWrapper;

// A spell button of the spell panel: on press it plays its spell's sound (heal, meteor, bomber, stun and
// ice have one), or, for the mine and the poison, switches off its overlay's button, and casts the
// spell of its id through the spell book.
class spellButton : public Behaviour {
 public:
  // The spell book's button id (0 heal, 1 mine, 2 meteor, 4 bomber, 6 stun, 7 poison, 8 ice).
  int id = 0;
  Ref<ButtonInfo> _buttonInfo;
  Ref<SpellsWrapper> _spellWrapper;
  Ref<AudioManager> _audioManager;

  void Awake() override;
  void SpellButtonActive();

  // The sound effect the button plays for a spell id, or none (-1).
  static int SoundOf(int spellId);
};

}  // namespace rp
