/*
 * Turns the saved palette preference into a colour set: 1 selects the colour-blind one, any other
 * value the standard one.
 */
#include "ui/ColourPalette.h"

#include "engine/store/PlayerPrefs.h"
#include "services/save/SaveKeys.h"

namespace rp {

bool ColourPalette::ColourBlind() {
  return PlayerPrefs::GetInt(keys::kColourPalette) == 1;
}

void ColourPalette::SetColourBlind(bool on) {
  PlayerPrefs::SetInt(keys::kColourPalette, on ? 1 : 0);
}

const ColourPalette::Colours& ColourPalette::Current() {
  return ColourBlind() ? kColourBlind : kStandard;
}

}  // namespace rp
