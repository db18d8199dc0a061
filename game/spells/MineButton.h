#pragma once

#include "engine/Engine.h"

namespace rp {

class ButtonInfo;
class SpellsWrapper;

// A button that casts the mine through the spell book, with no sound of its own.
class MineButton : public Behaviour {
 public:
  Ref<ButtonInfo> _buttonInfo;
  Ref<SpellsWrapper> _spellWrapper;

  void Start() override;
  void SpellMine();
};

}  // namespace rp
