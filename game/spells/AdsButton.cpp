#include "game/spells/AdsButton.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/spells/TimerCount.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"
#include "services/settings/GetIds.h"

namespace rp {

Ref<AdsButton> AdsButton::Instance;

void AdsButton::Awake() {
  RegisterInstance(Instance, this);
  _isMoneyBonus = SavedLevelsLeft() >= 2;
  MoneyBonusX = _isMoneyBonus ? 3 : 1;
  const GetIds& settings = GetIds::Current();
  const std::int64_t seconds = settings.Time_2x_Min > 0
                                   ? std::int64_t{settings.Time_2x_Min} * kSecondsPerMinute
                                   : std::int64_t{kSecondsPerMinute};
  generalSpellTimers.resize(std::max<std::size_t>(generalSpellTimers.size(), 1));
  generalSpellTimers[0] = static_cast<int>(std::min<std::int64_t>(seconds, std::numeric_limits<int>::max()));
  levelLeftCount = settings.Coin_2x_Min;
}

int AdsButton::SavedLevelsLeft() {
  return SavedInt::Get(keys::kCoin3xLevelLeft, SavedInt::kLevel);
}

void AdsButton::UseAdsSpell(int id) {
  if (id == kTimeBonus) {
    // A grant while one runs starts the full length again rather than ending with the earlier one.
    const float length = static_cast<float>(generalSpellTimers[0]) + kExtraSeconds;
    _timeBonusLeft = _isTimeBonus ? std::max(_timeBonusLeft, length) : length;
    _isTimeBonus = true;
    Time::setTimeScale(kBonusSpeed);
  } else if (id == kMoneyBonus) {
    MoneyBonusX = 3;
    _isMoneyBonus = true;
    PlayerPrefs::SetInt(keys::kCoin3xLevelLeft, levelLeftCount);
  }
}

void AdsButton::GrantTimeX2() {
  UseAdsSpell(kTimeBonus);
  if (time2x) time2x->playanimate();
}

void AdsButton::GrantGoldX3() {
  UseAdsSpell(kMoneyBonus);
  if (coin3x) {
    coin3x->useCoin3x();
    coin3x->playanimate();
  }
}

void AdsButton::Update() {
  if (!_isTimeBonus) return;
  _timeBonusLeft -= Time::deltaTime();
  if (_timeBonusLeft <= 0.0f) {
    endTimeBonus();
    return;
  }
  // The windows resume a paused level at speed 1; the bonus has not run out for that. Once the level
  // is over its result windows keep the speed they set.
  if (Time::timeScale() == 1.0f && !QuestManager::isWinner && !MainBuild::Isdead)
    Time::setTimeScale(kBonusSpeed);
}

void AdsButton::endTimeBonus() {
  _isTimeBonus = false;
  _timeBonusLeft = 0.0f;
  // A window that froze the game in the same frame keeps it frozen.
  if (Time::timeScale() > 1.0f) Time::setTimeScale(1.0f);
}

void AdsButton::OnDestroy() {
  // The speed belongs to the engine and would outlive the level's scene.
  if (_isTimeBonus) endTimeBonus();
}

}  // namespace rp
