/*
 * Sells catapult levels and turns them into looks and shooting values. A purchase runs from
 * Upgrade through UseUpgrade to UpdateLevel, which saves the counts and, when the step counter
 * passes 2, moves to the next row of the level table. CheckWarriorAmmunition then applies that row
 * to whichever catapult the scene has. The button is redrawn after a purchase and on gold changes,
 * until the purchase cap switches it to its maximum state.
 */
#include "game/upgrades/CanonUpgrade.h"

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catapult/CanonArsenal.h"
#include "game/catapult/CanonController.h"
#include "game/catapult/Projectile3D.h"
#include "game/state/AudioManager.h"
#include "game/state/Wallet.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "services/save/SavedInt.h"
#include "services/settings/GetIds.h"

namespace rp {

Ref<CanonUpgrade> CanonUpgrade::Instance;

namespace {

constexpr float kCircleSeconds = 0.5f;

// A saved count, or the field's own value when nothing is saved.
int LoadKept(const char* key, int field) {
  return PlayerPrefs::HasKey(key) ? SavedInt::Get(key, SavedInt::kLevel) : field;
}

}  // namespace

void CanonUpgrade::Awake() {
  RegisterInstance(Instance, this);
  CanonLevels::Register(this);
  canonLevel = LoadKept(keys::kCanonLevel, canonLevel);
  canonLevelCounter = LoadKept(keys::kCanonLevelCounter, canonLevelCounter);
  currentLevel = SavedInt::Get(keys::kCanonCurrentLevel, SavedInt::kLevel);
  cycleCounter = SavedInt::Get(keys::kCanonCycleCounter, SavedInt::kLevel);
}

void CanonUpgrade::Start() {
  if (_particleUpgrade) _particleUpgrade->Play();
  // Loaded before the row is applied, because the new ring takes its size from this counter.
  counter = LoadKept(keys::kCanonCounter, counter);
  CheckWarriorAmmunition();
  if (Wallet* wallet = Wallet::Instance) {
    wallet->MoneyChange.AddListener(
        [this](float) {
          // At the cap the gold balance no longer matters, so the maximum display is left alone.
          if (!atMaximum()) CheckAdsImage();
        },
        this);
  }
  CheckPurchaseImage();
  CheckAdsImage();
  UpdateText();
}

int CanonUpgrade::GetCurrentPrice() const {
  // Grows linearly with the level: with an increment of 50, level 0 costs 50 and level 3 costs
  // 200. The product is taken in 64 bits before Hold fits it to the amount range.
  return SavedInt::Hold(std::int64_t{GetIds::Current().UpgradeIncrementCoin} * (currentLevel + 1),
                        SavedInt::kAmount);
}

void CanonUpgrade::Upgrade(const std::string& item) {
  Wallet* wallet = Wallet::Instance;
  const int price = GetCurrentPrice();
  if (wallet == nullptr || wallet->GetMoney() < price) return;
  // The price was read before the level rises, so the charge matches what the button showed.
  wallet->SetMoney(-static_cast<float>(price));
  if (AppMetEvents* events = AppMetEvents::Instance)
    events->UpgradeItems(item, std::to_string(currentLevel + 1));
  UseUpgrade();
}

void CanonUpgrade::UseUpgrade() {
  UpdateLevel();
  UpdateText();
  playClick();
}

void CanonUpgrade::UpdateLevel() {
  currentLevel = SavedInt::Hold(std::int64_t{currentLevel} + 1, SavedInt::kLevel);
  PlayerPrefs::SetInt(keys::kCanonCurrentLevel, currentLevel);
  canonLevelCounter = SavedInt::Hold(std::int64_t{canonLevelCounter} + 1, SavedInt::kLevel);
  PlayerPrefs::SetInt(keys::kCanonLevelCounter, canonLevelCounter);
  CheckPurchaseImage();
  // From the starting value 1, the first purchase gives 2 and the second gives 3, which passes the
  // test below and resets to 0. From then on it takes three purchases to reach 3 again.
  counter = SavedInt::Hold(std::int64_t{counter} + 1, SavedInt::kLevel);
  checkCircle();
  if (_particleUpgrade) _particleUpgrade->Play();
  if (counter > 2) {
    // The counter is still 3 while the new ring is made; CircleScale treats 3 like 0, so the ring
    // starts at 1.75 and the later reset needs no second resize.
    UpgradeCanon();
    cycleCounter = SavedInt::Hold(std::int64_t{cycleCounter} + 1, SavedInt::kLevel);
    PlayerPrefs::SetInt(keys::kCanonCycleCounter, cycleCounter);
    counter = 0;
  }
  PlayerPrefs::SetInt(keys::kCanonCounter, counter);
}

void CanonUpgrade::UpgradeCanon() {
  // The table's rows are the model levels; the last one stays once reached.
  if (canonLevel < static_cast<int>(levelTable.size()) - 1) ++canonLevel;
  CheckWarriorAmmunition();
  PlayerPrefs::SetInt(keys::kCanonLevel, canonLevel);
}

const CanonLevelRow& CanonUpgrade::row(int modelLevel) const {
  // Static because the function returns a reference, which must outlive the call when the table is
  // empty.
  static const CanonLevelRow kFirst;
  if (levelTable.empty()) return kFirst;
  if (modelLevel < 0 || modelLevel >= static_cast<int>(levelTable.size())) return levelTable.front();
  return levelTable[static_cast<std::size_t>(modelLevel)];
}

namespace {

// What a model level sets on either catapult: its muzzle, blast, reload time and blast radius.
template <class Catapult>
void applyRow(Catapult& c, const CanonLevelRow& r, const CanonArsenal* arsenal) {
  const Ref<GameObject> muzzles[] = {c.yellowExplosion, c.blueExplosion, c.greenExplosion};
  // A muzzle number outside 0 to 2 falls back to the yellow one, which keeps the index inside the
  // array.
  c.Explosion = muzzles[r.muzzle >= 0 && r.muzzle < 3 ? r.muzzle : 0];
  if (arsenal) c.BlastExplosion = arsenal->Blast(r.blast);
  const GetIds& settings = GetIds::Current();
  // Stages of 3 and above take the third time, 2 takes the second, and everything else takes the
  // first.
  c.coolDownTime = r.coolDownStage >= 3   ? settings.Canon_CoolTime_3
                   : r.coolDownStage == 2 ? settings.Canon_CoolTime_2
                                          : settings.Canon_CoolTime_1;
  c.blastRadius = r.blastRadius;
}

}  // namespace

void CanonUpgrade::CheckWarriorAmmunition() {
  const CanonLevelRow& r = row(canonLevel);
  if (arsenal) arsenal->ShowModel(r.model);
  if (CanonController* swipe = swipeCatapult.get()) applyRow(*swipe, r, arsenal.get());
  Projectile3D* p = catapult.get();
  // A scene with only the swipe catapult ends here, already updated; the ring belongs to the drag
  // one. The warning is for a scene with neither.
  if (p == nullptr) {
    if (!swipeCatapult) Debug::LogWarning("CanonUpgrade: no catapult to apply the level table to");
    return;
  }
  if (p->targetCircle) Destroy(p->targetCircle.get());
  // Cleared at once, so if no new ring can be made below, checkCircle finds none and returns
  // instead of scaling the destroyed one.
  p->targetCircle = nullptr;
  // A negative ring number turns into a huge unsigned value and fails the size test below, so that
  // one test covers both ends.
  const auto ring = static_cast<std::size_t>(r.circle);
  if (p->targetParent && ring < p->circleType.size()) {
    Transform* parent = p->targetParent->transform();
    p->targetCircle =
        Instantiate(p->circleType[ring].get(), parent->position(), p->transform()->rotation(), parent);
  }
  checkCircle();
  applyRow(*p, r, arsenal.get());
}

float CanonUpgrade::CircleScale(int step) {
  if (step == 1) return 2.0f;
  if (step == 2) return 2.25f;
  return 1.75f;
}

void CanonUpgrade::checkCircle() {
  Projectile3D* p = catapult.get();
  if (p == nullptr || !p->targetCircle) return;
  Tween::Scale(p->targetCircle->transform(), Vector3(CircleScale(counter)), kCircleSeconds, Ease::ElasticOut);
}

// Tested from the highest threshold down, so the first match wins: 7 purchases give picture 0, 8
// give 1, 34 give 3 and 47 or more give 5.
int CanonUpgrade::PictureIndex(int purchases) {
  if (purchases >= 47) return 5;
  if (purchases >= 35) return 4;
  if (purchases >= 26) return 3;
  if (purchases >= 17) return 2;
  if (purchases >= 8) return 1;
  return 0;
}

void CanonUpgrade::showPicture() {
  const auto shown = static_cast<std::size_t>(PictureIndex(canonLevelCounter));
  for (std::size_t i = 0; i < canonImage.size(); ++i)
    if (canonImage[i]) canonImage[i]->SetActive(i == shown);
}

void CanonUpgrade::setButtonSprite(int index) {
  // The index must be 0 or 1, as it is used on the two-element array without a range check.
  if (button && buttonSprite[static_cast<std::size_t>(index)])
    button->sprite = buttonSprite[static_cast<std::size_t>(index)];
}

void CanonUpgrade::showLevelLabel() {
  if (levelDisplayText) levelDisplayText->text = "Level " + std::to_string(currentLevel + 1);
}

void CanonUpgrade::CheckPurchaseImage() {
  if (!atMaximum()) {
    CheckAdsImage();
    return;
  }
  if (purchaseBlockImage) {
    purchaseBlockImage->gameObject()->SetActive(true);
    // This branch can run again after later upgrades; without the removal, each run would add
    // another listener and one press would open the window several times.
    purchaseBlockImage->onClick.RemoveAllListeners();
    // Holds a Ref and tests it at the press, since the button's listener may be called long after
    // this method returns.
    purchaseBlockImage->onClick.AddListener([self = Ref<CanonUpgrade>(this)] {
      if (self && self->openComingWindow) self->openComingWindow();
    });
  }
  if (levelDisplayText) levelDisplayText->text = "Max Level";
  if (priceWrapper) priceWrapper->SetActive(false);
  setButtonSprite(1);
}

void CanonUpgrade::CheckAdsImage() {
  showPicture();
  // The picture is refreshed even at the cap, but the rest would overwrite the maximum label and
  // hide the cover.
  if (atMaximum()) return;
  showLevelLabel();
  // Without a wallet the upgrade counts as too dear, so the video offer shows instead of the
  // price.
  const bool tooDear = Wallet::Instance == nullptr || Wallet::Instance->GetMoney() < GetCurrentPrice();
  if (adsBlockImage) adsBlockImage->SetActive(tooDear);
  if (priceWrapper) priceWrapper->SetActive(!tooDear);
  setButtonSprite(tooDear ? 1 : 0);
  if (purchaseBlockImage) purchaseBlockImage->gameObject()->SetActive(false);
}

void CanonUpgrade::UpdateText() {
  const std::string price = std::to_string(GetCurrentPrice());
  for (const Ref<Text>& label : priceDisplayText)
    if (label) label->text = price;
  if (atMaximum()) {
    if (levelDisplayText) levelDisplayText->text = "Max Level";
  } else {
    showLevelLabel();
  }
}

void CanonUpgrade::playClick() {
  if (_clickAudios && AudioManager::IsSoundOn()) _clickAudios->Play();
}

}  // namespace rp
