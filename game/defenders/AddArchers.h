#pragma once

#include <vector>

#include "game/defenders/LinePopUp.h"

namespace rp {

class ArcherCoreUpgrade;

// The archers' pop-up: their upgrade and the extra button, at the archers' on-field button.
class AddArchers : public LinePopUp {
 public:
  Ref<GameObject> _mainArcherButtonsWrapper;
  std::vector<Ref<ArcherCoreUpgrade>> archers;

  void ActivateArcherButtonsWrapper(int id) { open(id); }
  LineUpgrade* lineOf(int lineID) const override;

 protected:
  GameObject* popUp() const override { return _mainArcherButtonsWrapper.get(); }
};

}  // namespace rp
