#pragma once

#include <vector>

#include "game/defenders/LinePopUp.h"

namespace rp {

class WarriorsCoreUpgrade;

// The pop-up of the two warrior lines: the open line's upgrade, its fill-row button and the extra
// button, at the line's on-field button.
class AddWarriors : public LinePopUp {
 public:
  Ref<GameObject> _mainWarriorButtonsWrapper;
  // The line upgrade buttons: 0 the sword line, 1 the spear line.
  std::vector<Ref<WarriorsCoreUpgrade>> warriors;

  void ActivateWarriorButtonsWrapper(int id) { open(id); }
  LineUpgrade* lineOf(int lineID) const override;

 protected:
  GameObject* popUp() const override { return _mainWarriorButtonsWrapper.get(); }
};

}  // namespace rp
