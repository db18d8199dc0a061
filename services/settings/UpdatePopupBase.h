#pragma once

#include "engine/Engine.h"

namespace rp {

// The update popup as the settings download sees it; the screens provide the real window.
class UpdatePopupBase : public Behaviour {
 public:
  static Ref<UpdatePopupBase> Instance;
  // Shows the window, with its not-now button or without it (a compulsory update).
  virtual void ShowWindow(bool notNowVisible) = 0;
  virtual void CheckForUpdates() = 0;
  virtual void CheckForCompulsoryUpdates() = 0;
};

}  // namespace rp
