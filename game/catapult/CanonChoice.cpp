/*
 * Stores the catapult choice in PlayerPrefs as the enum's number, so 0 and 1 must keep their
 * meanings or existing saves would select the other catapult.
 */
#include "game/catapult/CanonChoice.h"

#include <string>

#include "engine/Engine.h"
#include "services/save/SaveKeys.h"

namespace rp {

CanonChoice::Control CanonChoice::Saved() {
  const int saved = PlayerPrefs::GetInt(keys::kCanonControl, 0);
  if (saved == static_cast<int>(Control::Swipe)) return Control::Swipe;
  // A missing key already reads as 0, so only a stored number such as 2 warns.
  if (saved != static_cast<int>(Control::Drag))
    Debug::LogWarning("the saved catapult choice " + std::to_string(saved) +
                      " is unknown; using drag to aim");
  return Control::Drag;
}

void CanonChoice::Save(Control control) {
  PlayerPrefs::SetInt(keys::kCanonControl, static_cast<int>(control));
}

const char* CanonChoice::Label(Control control) {
  return control == Control::Swipe ? "Swipe" : "Drag to aim";
}

}  // namespace rp
