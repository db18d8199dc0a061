#include "game/state/MusicDelay.h"

#include "engine/audio/AudioSource.h"

namespace rp {

void MusicDelay::Start() {
  _auidoSource = GetComponent<AudioSource>();
}

void MusicDelay::StartMusic() {
  StartCoroutine(playLater());
}

Routine MusicDelay::playLater() {
  co_await WaitForSeconds(_delayTimer);
  // A call made before Start has not taken the source yet.
  if (!_auidoSource) _auidoSource = GetComponent<AudioSource>();
  if (_auidoSource) _auidoSource->Play();
}

}  // namespace rp
