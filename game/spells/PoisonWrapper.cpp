/*
 * Start does all the work: it plays the sound and schedules the object's removal.
 */
#include "game/spells/PoisonWrapper.h"

#include "engine/audio/AudioSource.h"
#include "game/state/AudioManager.h"

namespace rp {

void PoisonWrapper::Start() {
  if (_audioSource && AudioManager::IsSoundOn()) _audioSource->Play();
  Destroy(gameObject(), kLifetime);
}

}  // namespace rp
