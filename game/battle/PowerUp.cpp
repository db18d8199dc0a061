#include "game/battle/PowerUp.h"

#include "engine/audio/AudioSource.h"
#include "game/battle/LevelEnd.h"
#include "game/state/Wallet.h"
#include "services/settings/GetIds.h"

namespace rp {

void PowerUp::Start() {
  if (!_wallet) _wallet = Wallet::Instance;
  if (!_audioSource) _audioSource = GetComponent<AudioSource>();
  draw();
}

void PowerUp::draw() {
  moneyPickUp = Random::Range(GetIds::Current().goldMin, GetIds::Current().goldMax);
}

void PowerUp::count() {
  if (LevelEnd* end = LevelEnd::Instance) end->countCoinCollect += 1;
}

void PowerUp::collect(Wallet& wallet) {
  wallet.SetMoney(static_cast<float>(moneyPickUp));
}

void PowerUp::Pickup() {
  // Two taps in one frame would pay twice: the removal only happens at the end of the frame.
  if (_collected) return;
  _collected = true;
  count();
  if (_audioSource) _audioSource->Play();
  if (Wallet* wallet = _wallet ? _wallet.get() : Wallet::Instance.get()) {
    collect(*wallet);
    wallet->CoinSoundPlay();
  }
  Destroy(gameObject());
}

}  // namespace rp
