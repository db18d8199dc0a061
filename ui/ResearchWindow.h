#pragma once

#include "engine/Engine.h"

namespace rp {

class UiWindow;

// The research list, over the menu or the level. Like every window of the game it holds game time
// still while it is open, so the countdowns it shows stand until it closes.
class ResearchWindow : public Behaviour {
 public:
  static Ref<ResearchWindow> Instance;

  Ref<UiWindow> window;

  void Awake() override;
  void Start() override;

  void Open();
  void Close();
  bool isOpen() const;
};

}  // namespace rp
