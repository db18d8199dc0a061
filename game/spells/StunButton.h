#pragma once

#include "engine/Engine.h"

namespace rp {

class ButtonInfo;
class SpellsWrapper;

// A button that casts the stun beams through the spell book, with no sound of its own.
class StunButton : public Behaviour {
 public:
  Ref<ButtonInfo> _buttonInfo;
  Ref<SpellsWrapper> _spellWrapper;

  void Start() override;
  void SpellStun();
};

}  // namespace rp
