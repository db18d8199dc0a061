#pragma once

#include "engine/Engine.h"

namespace rp {

// The first-run terms-and-privacy window, shown on every game-scene load until the player accepts.
class gdpr : public Behaviour {
 public:
  Ref<GameObject> gdprWindow;
  int showWin = 0;

  void Start() override;
  void Terms();
  void Policy();
  void Accept();
};

}  // namespace rp
