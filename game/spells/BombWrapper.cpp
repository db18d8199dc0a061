/*
 * Start's fuse coroutine and a press both end in Explode, which frees the blast from the bomber,
 * starts it and destroys the bomber.
 */
#include "game/spells/BombWrapper.h"

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "game/state/AudioManager.h"

namespace rp {

void BombWrapper::Start() {
  StartCoroutine(fuse());
}

Routine BombWrapper::fuse() {
  co_await WaitForSeconds(kFuseSeconds);
  Explode();
}

void BombWrapper::OnMouseDown() {
  Explode();
}

void BombWrapper::Explode() {
  // The fuse and a press can both get here, so the flag lets only the first one through.
  if (_exploded) return;
  _exploded = true;
  if (boolParticle) {
    GameObject* blast = boolParticle->gameObject();
    // The blast leaves the bomber, which goes now, and lives its own 6 s.
    blast->transform()->SetParent(nullptr);
    blast->transform()->setPosition(transform()->position() + Vector3(0.0f, kBlastHeight, 0.0f));
    blast->SetActive(true);
    if (_audioSource && AudioManager::IsSoundOn()) _audioSource->Play();
    boolParticle->Play();
    Destroy(blast, kBlastSeconds);
  }
  Destroy(gameObject());
}

}  // namespace rp
