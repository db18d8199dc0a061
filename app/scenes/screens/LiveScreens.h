#pragma once

#include "app/scenes/content/BootContent.h"
#include "app/scenes/screens/ScreenKit.h"

namespace rp {

// The boot screen: logo, loading bar and a tip, with the countdown that moves on to the game scene.
void BuildBootScreen(const BootContent& content);
// The no-network and update popups, made once and kept over both scenes for the whole run.
void BuildLivePopups();
// The first-run terms-and-privacy window of the game scene.
void BuildConsentWindow(ScreenKit& kit, Component* canvas);

}  // namespace rp
