/*
 * Forwards a button click to the registered screen, or stays silent without one.
 */
#include "game/state/SharedClick.h"

#include "game/state/AudioManager.h"

namespace rp {

Ref<SharedClick> SharedClick::Instance;

void SharedClick::PlayClick() {
  if (!AudioManager::IsSoundOn()) return;
  if (SharedClick* click = Instance) click->playClickSound();
}

}  // namespace rp
