/*
 * The Use methods lead into cast(), which settles payment, panel and effect in one place. With
 * isRandom set by the wheel, the effect runs free and unreported; otherwise pay() must first take
 * a free use or gems. UseRandom pays and starts the wheel, which comes back later through
 * AdsSpells and the same Use methods. The mine and poison effects only bring out a drag handle,
 * and MineController finishes the placement. freeLeft mirrors the saved free uses and is written
 * back when one is spent.
 */
#include "game/spells/SpellsWrapper.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/catapult/CanonPointController.h"
#include "game/spells/RandomSpell.h"
#include "game/state/AudioManager.h"
#include "game/state/SharedClick.h"
#include "game/state/Wallet.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"

namespace rp {

Ref<SpellsWrapper> SpellsWrapper::Instance;

namespace {

// What the price labels show while the gems do not reach the price.
constexpr Color kShortOfGems = Color::Rgb(255, 110, 100);

void setShown(const Ref<Text>& label, bool shown) {
  if (label) label->gameObject()->SetActive(shown);
}

}  // namespace

int SpellsWrapper::Price(int index) {
  const GetIds& s = GetIds::Current();
  // The order must match the names in PowerName, because report() pairs the two by index.
  const int prices[kSpells] = {s.power_1, s.power_2, s.power_3, s.power_4,
                               s.power_5, s.power_6, s.power_7, s.random};
  return index >= 0 && index < kSpells ? prices[index] : 0;
}

const char* SpellsWrapper::PowerName(int index) {
  static const char* const names[kSpells] = {"power_1", "power_2", "power_3", "power_4",
                                             "power_5", "power_6", "power_7", "random_power"};
  return index >= 0 && index < kSpells ? names[index] : "";
}

void SpellsWrapper::Awake() {
  RegisterInstance(Instance, this);
}

void SpellsWrapper::Start() {
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  if (!_randomSpell) _randomSpell = RandomSpell::Instance;
  // Loaded before checkTextShow, which chooses between the price and the free label by these
  // counts.
  getFreeValue();
  checkTextShow();
  for (int i = 0; i < kSpells; ++i)
    if (itemsTxt[i]) itemsTxt[i]->text = std::to_string(Price(i));
  if (stunWrapper) stunWrapper->SetActive(false);
  // Dragging moves the handles, so their starting places are kept for placeMine and placePoison to
  // put them back.
  if (mineActivator) _fieldPosition[0] = mineActivator->transform()->position();
  if (poisonActivator) _fieldPosition[1] = poisonActivator->transform()->position();
  if (_wallet) _wallet->GemsChange.AddListener([this](int) { showPriceColours(); }, this);
  showPriceColours();
}

void SpellsWrapper::Update() {
  if (!_meteorActive) return;
  if (_timerMeteor > 0.0f) {
    _timerMeteor -= Time::deltaTime();
    return;
  }
  _timerMeteor = 0.0f;
  if (meteorActivator) meteorActivator->SetActive(false);
  _meteorActive = false;
}

// --- counters and labels ----------------------------------------------------------------------------------

void SpellsWrapper::getFreeValue() {
  for (int i = 0; i < kSpells; ++i)
    freeLeft[i] = PlayerPrefs::GetInt(keys::Key(keys::kFreePower, i), kFreeUses);
}

void SpellsWrapper::setFreeValue() {
  for (int i = 0; i < kSpells; ++i) PlayerPrefs::SetInt(keys::Key(keys::kFreePower, i), freeLeft[i]);
  checkTextShow();
}

void SpellsWrapper::checkTextShow() {
  for (int i = 0; i < kSpells; ++i) {
    const bool paid = freeLeft[i] <= 0;
    setShown(itemsTxt[i], paid);
    setShown(freeTxt[i], !paid);
    if (!paid && freeTxt[i])
      freeTxt[i]->text = "Free <color=yellow>" + std::to_string(freeLeft[i]) + "</color>";
  }
}

// A price the gems do not reach shows in red, so that a tap that does nothing does not surprise.
void SpellsWrapper::showPriceColours() {
  const int gems = _wallet ? _wallet->GetGems() : 0;
  for (int i = 0; i < kSpells; ++i)
    if (itemsTxt[i]) itemsTxt[i]->color = gems < Price(i) ? kShortOfGems : Color{};
}

bool SpellsWrapper::CanPay(int index) const {
  // Price gives 0 for an index out of range, which a wallet with no gems would cover, so the range
  // is checked first.
  if (index < 0 || index >= kSpells) return false;
  return freeLeft[index] > 0 || (_wallet && _wallet->GetGems() >= Price(index));
}

// --- casting ----------------------------------------------------------------------------------------------

void SpellsWrapper::UseHeal() {
  cast(kHeal, &SpellsWrapper::healLines);
}
void SpellsWrapper::UseMeteor() {
  cast(kMeteor, &SpellsWrapper::startMeteor);
}
void SpellsWrapper::UseStun() {
  cast(kStun, &SpellsWrapper::startStun);
}
void SpellsWrapper::UseBomber() {
  cast(kBomber, &SpellsWrapper::startBomber);
}
void SpellsWrapper::UseIce() {
  cast(kIce, &SpellsWrapper::startIce);
}

void SpellsWrapper::UseMine() {
  // With the handle already out, the press ends before any payment. A wheel's cast has to be
  // dropped here, since cast() is not reached to clear isRandom.
  if (isActiveMine) {
    dropWheelCast();
    return;
  }
  cast(kMine, &SpellsWrapper::placeMine);
}

void SpellsWrapper::UsePoison() {
  if (isActivePoison) {
    dropWheelCast();
    return;
  }
  cast(kPoison, &SpellsWrapper::placePoison);
}

void SpellsWrapper::dropWheelCast() {
  if (!isRandom) return;
  isRandom = false;
  Debug::Log("spells: the wheel's cast is dropped");
}

// Shared path of the spells. The effect comes as a member pointer, so that the order of payment,
// marker, panel and effect is kept in one place.
void SpellsWrapper::cast(Spell spell, void (SpellsWrapper::*effect)()) {
  SharedClick::PlayClick();
  const bool placed = spell == kMine || spell == kPoison;
  if (isRandom) {
    // Cleared before the effect, so that the free path serves one cast only.
    isRandom = false;
    if (placed) ShowCatapultMarker(false);
    // The lines stand again before the panel goes.
    if (spell == kHeal) (this->*effect)();
    closePanel();
    if (spell != kHeal) (this->*effect)();
    return;
  }
  // A refused payment leaves the panel open and the catapult marker as it was; only the click has
  // been heard.
  if (!pay(spell)) return;
  // The marker is hidden while a handle is out; MineController::OnMouseUp brings it back.
  if (placed) ShowCatapultMarker(false);
  closePanel();
  (this->*effect)();
  report(spell);
}

void SpellsWrapper::UseRandom() {
  if (!pay(kRandom)) return;
  if (RandomSpell* wheel = _randomSpell ? _randomSpell.get() : RandomSpell::Instance.get()) {
    // Raised before the wheel starts, so that a release during the spin does not close the panel.
    wheel->isRandomSpell = true;
    wheel->progressCounter = RandomSpell::kCharge;
    wheel->RandomSpellProgess();
  }
  report(kRandom);
}

// Takes the button ids listed in RandomSpell::spellID, not the indices that Price and freeLeft
// use.
void SpellsWrapper::AdsSpells(int spellId) {
  switch (spellId) {
    case kHealId:
      UseHeal();
      break;
    case kMineId:
      UseMine();
      break;
    case kMeteorId:
      UseMeteor();
      break;
    case kBomberId:
      UseBomber();
      break;
    case kStunId:
      UseStun();
      break;
    case kPoisonId:
      UsePoison();
      break;
    case kIceId:
      UseIce();
      break;
    default:
      // No spell: a wheel that landed here must not leave its free path to the player's next cast.
      dropWheelCast();
      break;
  }
}

// Free uses go before gems: with 1 left, the count drops to 0, is saved, the label turns to the
// price and the gems stay untouched; the next call needs gems. The index must be in range, as
// freeLeft is read unchecked.
bool SpellsWrapper::pay(int index) {
  if (freeLeft[index] > 0) {
    --freeLeft[index];
    setFreeValue();
    return true;
  }
  const int price = Price(index);
  if (!_wallet || _wallet->GetGems() < price) return false;
  // SetGems is given the change, not the new total, hence the minus.
  _wallet->SetGems(-price);
  return true;
}

// Free uses report the full price too.
void SpellsWrapper::report(int index) const {
  if (AppMetEvents* events = AppMetEvents::Instance) events->UsePowers(PowerName(index), Price(index));
}

void SpellsWrapper::closePanel() {
  // Falls back to the wheel's Instance when _randomSpell is not set.
  if (RandomSpell* wheel = _randomSpell ? _randomSpell.get() : RandomSpell::Instance.get())
    wheel->CloseSpell();
}

// Static, so that MineController can bring the marker back even when it found no spell book.
void SpellsWrapper::ShowCatapultMarker(bool shown) {
  if (CanonPointController* marker = CanonPointController::Instance) marker->gameObject()->SetActive(shown);
}

// --- effects ----------------------------------------------------------------------------------------------

void SpellsWrapper::healLines() {
  for (const Ref<WarriorsCoreUpgrade>& line : _warriorsCoreUpgrade)
    if (line) line->CheckWarriors();
  if (_archersCoreUpgrade) _archersCoreUpgrade->CheckArchers();
  if (_healParticles) _healParticles->Play();
}

// A second cast while the meteor runs sets the timer back to kMeteorSeconds; the times do not add
// up.
void SpellsWrapper::startMeteor() {
  if (meteorActivator) meteorActivator->SetActive(true);
  _meteorActive = true;
  _timerMeteor = kMeteorSeconds;
}

void SpellsWrapper::startStun() {
  if (!stunWrapper) return;
  stunWrapper->SetActive(true);
  if (auto* animator = stunWrapper->GetComponent<Animator>()) animator->SetTrigger("show");
  StartCoroutine(hideStunLater());
}

Routine SpellsWrapper::hideStunLater() {
  co_await WaitForSeconds(kStunSeconds);
  // Tested again, since the object may have gone during the wait. Only the "hide" trigger is sent;
  // the object is not switched off here.
  if (!stunWrapper) co_return;
  if (auto* animator = stunWrapper->GetComponent<Animator>()) animator->SetTrigger("hide");
}

void SpellsWrapper::startBomber() {
  if (!bomberWrapper) return;
  // Without a spawn point the bomber sets out from the spell book's own position.
  const Vector3 at = spawnPoint ? spawnPoint->position() : transform()->position();
  Instantiate(bomberWrapper.get(), at, math::Identity());
}

void SpellsWrapper::placeMine() {
  if (!mineActivator) return;
  // Moved before it is switched on, so that it appears at its starting place and not where it was
  // last let go.
  mineActivator->transform()->setPosition(_fieldPosition[0]);
  mineActivator->SetActive(true);
  // Set only once the handle is really out; a missing handle therefore does not block later
  // presses.
  isActiveMine = true;
}

void SpellsWrapper::startIce() {
  if (!_iceParticles) return;
  _iceParticles->Play();
  AudioManager::Play(AudioManager::kIceFreeze);
  StartCoroutine(stopIceLater());
}

Routine SpellsWrapper::stopIceLater() {
  co_await WaitForSeconds(kIceSeconds);
  // The effect is stopped by this timer, so it may be set to loop.
  if (_iceParticles) _iceParticles->Stop();
}

void SpellsWrapper::placePoison() {
  if (!poisonActivator) return;
  // Slot 1 is the place Start kept for the poison handle; slot 0 is the mine's.
  poisonActivator->transform()->setPosition(_fieldPosition[1]);
  poisonActivator->SetActive(true);
  isActivePoison = true;
}

}  // namespace rp
