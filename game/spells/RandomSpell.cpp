/*
 * Update turns the faces while isActive holds. The stopSequence coroutine ends the turning, hands
 * the last face's spell id to SpellsWrapper::AdsSpells, and later closes the panel. The panel
 * keeps its own state: OpenSpell and CloseSpell both go through setPanel, which changes isPopup
 * only after a delay. The two sides meet in isRandomSpell, which keeps Update from closing the
 * panel on a release during a paid spin.
 */
#include "game/spells/RandomSpell.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/LevelMenu.h"
#include "game/spells/SpellsWrapper.h"
#include "game/state/SharedClick.h"
#include "game/state/Wallet.h"
#include "services/save/SaveKeys.h"

namespace rp {

Ref<RandomSpell> RandomSpell::Instance;

namespace {

void setShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A touch or click was let go this frame.
bool Released() {
  if (Input::GetMouseButtonUp(0)) return true;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const TouchPhase phase = Input::GetTouch(i).phase;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) return true;
  }
  return false;
}

}  // namespace

void RandomSpell::Awake() {
  RegisterInstance(Instance, this);
}

void RandomSpell::Start() {
  if (!_wallet) _wallet = FindObjectOfType<Wallet>();
  if (!spellsWrapper) spellsWrapper = FindObjectOfType<SpellsWrapper>();
  if (powerIcon && CloseIcon) {
    powerIcon->SetActive(true);
    CloseIcon->SetActive(false);
    if (popupObj)
      if (auto* group = popupObj->GetComponent<CanvasGroup>()) group->interactable = false;
  }
}

void RandomSpell::Update() {
  if (isActive) turnFaces();
  if (isPopup && !isRandomSpell && Released()) CloseSpell();
}

// --- the wheel --------------------------------------------------------------------------------------------

void RandomSpell::RandomSpellProgess() {
  if (isActive) return;
  ++progressCounter;
  // SpellsWrapper::UseRandom sets the counter to 250 first, so its call makes it 251 and starts
  // the wheel at once. Counting up from 0, the 250th call would start it.
  if (progressCounter < kCharge) return;
  isActive = true;
  StartCoroutine(stopSequence());
}

void RandomSpell::turnFaces() {
  if (_spinTimer > 0.0f) {
    _spinTimer -= Time::deltaTime();
    return;
  }
  _randomSpell = Random::Range(0, static_cast<int>(spellID.size()));
  SpinImage(_randomSpell);
  _spinTimer = kFaceSeconds;
}

void RandomSpell::SpinImage(int id) {
  for (const Ref<GameObject>& face : spellImages) setShown(face, false);
  if (id >= 0 && id < static_cast<int>(spellImages.size()))
    setShown(spellImages[static_cast<std::size_t>(id)], true);
}

Routine RandomSpell::stopSequence() {
  co_await WaitForSeconds(kTurnSeconds);
  progressCounter = 0;
  // Cleared before the cast, so that Update picks no further face and the one shown is the one
  // cast.
  isActive = false;
  SpinImage(_randomSpell);
  if (spellsWrapper && _randomSpell >= 0 && _randomSpell < static_cast<int>(spellID.size())) {
    // Must be set before AdsSpells, since SpellsWrapper::cast reads it to skip the payment.
    spellsWrapper->isRandom = true;
    spellsWrapper->AdsSpells(spellID[static_cast<std::size_t>(_randomSpell)]);
  }
  co_await WaitForSeconds(kCloseAfterCastSeconds);
  // A normal cast has closed the panel already; this covers a wheel that cast nothing, such as one
  // that landed on the mine while its handle was still out.
  CloseSpell();
  isRandomSpell = false;
  co_await WaitForSeconds(kIdleAfterCloseSeconds);
  SpinImage(kIdleFace);
}

// --- the small popup --------------------------------------------------------------------------------------

void RandomSpell::OpenPopup() {
  setShown(adsImage, PlayerPrefs::HasKey(keys::kFreeRandomSpell));
  if (randomSpellPopup) {
    randomSpellPopup->gameObject()->SetActive(true);
    randomSpellPopup->SetTrigger("show");
  }
}

void RandomSpell::ClosePopup() {
  if (randomSpellPopup) randomSpellPopup->SetTrigger("hide");
}

void RandomSpell::AdsUseRandomSpell() {
  if (PlayerPrefs::HasKey(keys::kFreeRandomSpell)) {
    Debug::LogWarning("random spell: the free spin has been taken already");
    return;
  }
  PlayerPrefs::SetInt(keys::kFreeRandomSpell, 1);
}

// --- the spell panel --------------------------------------------------------------------------------------

void RandomSpell::SpellpopUp() {
  if (LevelMenu* menu = LevelMenu::Instance) menu->closeTutorial();
  SharedClick::PlayClick();
  // If Update has begun to close the panel on this same release, isPopup is still true, so the
  // toggle closes it again instead of reopening it.
  if (isPopup) {
    CloseSpell();
  } else {
    OpenSpell();
  }
}

void RandomSpell::OpenSpell() {
  setShown(psEffect, false);
  setShown(popupObj, true);
  setPanel(true);
}

// popupObj stays active; closing only shuts off its canvas group and runs the animation.
void RandomSpell::CloseSpell() {
  setShown(psEffect, true);
  setPanel(false);
}

void RandomSpell::setPanel(bool open) {
  if (popupObj)
    if (auto* group = popupObj->GetComponent<CanvasGroup>()) group->interactable = open;
  static const int show = Animator::StringToHash("Show");
  if (SpellPopup) SpellPopup->SetBool(show, open);
  setShown(powerIcon, !open);
  setShown(CloseIcon, open);
  // Because of the delay, a release in the frame that opens the panel still finds isPopup false in
  // Update and does not close it again.
  Invoke([this, open] { isPopup = open; }, kPanelSeconds);
}

}  // namespace rp
