#pragma once

#include "app/Assets.h"
#include "app/scenes/content/DefenderContent.h"
#include "engine/store/PlayerPrefs.h"
#include "services/save/SaveKeys.h"

namespace rp::test {

// Saves every authored defender's slot as not bought, so that the next game scene has an empty field in
// front of the castle (scenarios of attackers that walk in).
inline void DismissDefenders() {
  const DefenderContent content = DefenderContent::Load(AssetDir() / "defenders");
  for (const auto* line : {&content.sword, &content.spear})
    for (const auto& unit : line->units) PlayerPrefs::SetInt(keys::Key(keys::kWarriorEnable, unit.id), 0);
  for (const auto& unit : content.archers.units)
    PlayerPrefs::SetInt(keys::Key(keys::kArcherEnable, unit.id), 0);
}

}  // namespace rp::test
