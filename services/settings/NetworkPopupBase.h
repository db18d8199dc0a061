#pragma once

#include "engine/Engine.h"

namespace rp {

// The no-network window as the settings record sees it; the screens provide the real window.
class NetworkPopupBase : public Behaviour {
 public:
  static Ref<NetworkPopupBase> Instance;
  virtual void OpenWindow() = 0;
};

}  // namespace rp
