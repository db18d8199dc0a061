/*
 * Keeps gold as a float and gems as an int in the settings store. A change reads the saved
 * balance, adds a signed amount, writes the sum and then raises the event, so listeners that read
 * the store see the new total.
 */
#include "game/state/Wallet.h"

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "game/state/AudioManager.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"

namespace rp {

Ref<Wallet> Wallet::Instance;

void Wallet::Awake() {
  RegisterInstance(Instance, this);
}

void Wallet::Start() {
  _audioSource = GetComponent<AudioSource>();
}

void Wallet::Update() {
#ifdef RP_DEV_BUILD
  // Development shortcut: T grants what the cheat button grants.
  if (Input::GetKeyDown(Key::T)) AddMoneyCheat();
#endif
}

int Wallet::GetMoney() const {
  return StoredMoney();
}

int Wallet::StoredMoney() {
  return SavedInt::Truncated(keys::kMoney);
}

void Wallet::SetMoney(float moneys) {
  PlayerPrefs::SetFloat(keys::kMoney, PlayerPrefs::GetFloat(keys::kMoney) + moneys);
  MoneyChange.Invoke(PlayerPrefs::GetFloat(keys::kMoney));
}

int Wallet::GetGems() const {
  return StoredGems();
}

int Wallet::StoredGems() {
  return SavedInt::Get(keys::kGems, SavedInt::kAmount);
}

void Wallet::SetGems(int gem) {
  // Added in 64 bits, so the sum cannot overflow before Hold fits it to the amount range.
  const int total = SavedInt::Hold(std::int64_t{gem} + StoredGems(), SavedInt::kAmount);
  PlayerPrefs::SetInt(keys::kGems, total);
  // Gains make a sound; spending passes a negative amount and stays silent.
  if (gem > 0) AudioManager::Play(AudioManager::kGem);
  GemsChange.Invoke(total);
}

void Wallet::CoinSoundPlay() {
  if (_audioSource) _audioSource->Play();
}

void Wallet::AddMoneyCheat() {
  SetMoney(100000.0f);
  SetGems(1000);
}

}  // namespace rp
