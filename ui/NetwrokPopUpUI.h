#pragma once

#include "engine/Engine.h"
#include "services/settings/NetworkPopupBase.h"

namespace rp {

class AudioSource;
class UiWindow;

// The no-network window. It stops game time while it is up; closing it on the boot screen starts the
// boot over.
class NetwrokPopUpUI : public NetworkPopupBase {
 public:
  Ref<UiWindow> NetworkWindowsUI;
  Ref<AudioSource> _audio;
  int bootScene = 0;
  int gameScene = 1;

  void Start() override;
  void OpenWindow() override;
  void CloseWindow();
};

}  // namespace rp
