#include "game/battle/MainBuild.h"

#include "engine/device/Device.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "game/battle/Damageable.h"
#include "game/battle/LevelHud.h"
#include "game/state/AudioManager.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"

namespace rp {

Ref<MainBuild> MainBuild::Instance;
bool MainBuild::Isdead = false;
const ClassWideFields kClassWideFields(MainBuild::Isdead);

void MainBuild::Awake() {
  RegisterInstance(Instance, this);
  totalHealth = GetIds::Current().Castle_Health;
  health = totalHealth;
  if (totalHealth <= 0) Debug::LogWarning("the castle's full health is " + std::to_string(totalHealth));
  setHealthBar(1.0f);
  Isdead = false;
}

float MainBuild::barStep(int points) const {
  // A castle with no full health has a bar of one step.
  return totalHealth > 0 ? static_cast<float>(points) / static_cast<float>(totalHealth) : 1.0f;
}

void MainBuild::setHealthBar(float value) {
  _healthBar = value;
  if (castleHealth) castleHealth->setValue(value);
}

void MainBuild::TakeDamage(int value) {
  if (Isdead) return;
  // Vibration counts as on unless the player switched it off.
  if (PlayerPrefs::GetInt(keys::kVibration, 1) != 0) Engine::Current().system<Device>().hapticPulse();
  AudioManager::Play(AudioManager::kCastleHit);
  health -= value;
  setHealthBar(_healthBar - barStep(value));
  if (health <= 0 && !Isdead) {
    setHealthBar(0.0f);
    health = 0;
    LevelHud* ui = _gameUI ? _gameUI.get() : LevelHud::Instance.get();
    if (ui != nullptr) ui->LevelFailed();
    Isdead = true;
  }
  if (!isRecover) StartCoroutine(RecoverStart());
}

Routine MainBuild::RecoverStart() {
  for (;;) {
    if (!isRecover) {
      isRecover = true;
      co_await WaitForSeconds(10.0f);
    }
    if (health >= totalHealth || IsEnter) {
      isRecover = false;
      co_return;
    }
    setHealthBar(_healthBar + barStep(1));
    health += 1;
    co_await WaitForSeconds(1.0f);
  }
}

void MainBuild::delayIsEnter() {
  IsEnter = false;
}

void MainBuild::OnTriggerEnter(Collider& other) {
  Damageable* attacker = Damageable::Of(other);
  if (attacker == nullptr || !attacker->attacker() || attacker->isdead) return;
  IsEnter = true;
  Invoke([this] { delayIsEnter(); }, 1.0f);
  if (attacker->kind() == Damageable::Kind::Enemy) {
    attacker->DieAtCastle();
    TakeDamage(1);
    return;
  }
  // A boss that breaks the castle loses the level even when it was the last attacker: the castle
  // falls first, so the win its death would call is not opened over the failed window.
  const bool fatal = !Isdead && health - 5 <= 0;
  if (fatal) TakeDamage(5);
  attacker->DieAtCastle();
  if (!fatal) TakeDamage(5);
}

}  // namespace rp
