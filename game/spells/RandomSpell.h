#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class Animator;
class CanvasGroup;
class SpellsWrapper;
class UiWindow;
class Wallet;

// The random-spell wheel of the spell panel, and the panel itself. Paid for, the wheel shows random
// spell faces for 3 s, stops on one, casts that spell for free through the spell book, closes the
// panel and goes back to its idle face. A release of a touch anywhere closes the open panel, except
// while a paid spin is under way.
class RandomSpell : public Behaviour {
 public:
  static Ref<RandomSpell> Instance;
  // The charge at which the wheel starts.
  static constexpr int kCharge = 250;
  static constexpr int kIdleFace = 7;
  static constexpr float kFaceSeconds = 0.3f;
  static constexpr float kTurnSeconds = 3.0f;
  static constexpr float kCloseAfterCastSeconds = 2.0f;
  static constexpr float kIdleAfterCloseSeconds = 3.0f;
  // The panel counts as open or closed this long after it starts to open or close.
  static constexpr float kPanelSeconds = 0.3f;

  Ref<Wallet> _wallet;
  // The spell panel; its canvas group lets presses in while it is open.
  Ref<GameObject> popupObj;
  // The panel toggle's two icons.
  Ref<GameObject> powerIcon;
  Ref<GameObject> CloseIcon;
  // Shown while the panel is closed.
  Ref<GameObject> psEffect;
  // The wheel's small popup (triggers "show" and "hide").
  Ref<UiWindow> randomSpellPopup;
  // The panel's animation (flag "Show").
  Ref<Animator> SpellPopup;
  // Shown on the small popup once its free spin is taken.
  Ref<GameObject> adsImage;
  // The wheel's faces, one shown at a time; face 7 is the idle face.
  std::vector<Ref<GameObject>> spellImages;
  // The button id each face casts.
  std::vector<int> spellID;
  Ref<SpellsWrapper> spellsWrapper;
  int progressCounter = 0;
  bool isActive = false;
  bool isPopup = false;
  // A paid spin is under way, from the payment until the panel closes after its cast.
  bool isRandomSpell = false;
  int _randomSpell = 0;
  float _spinTimer = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

  void RandomSpellProgess();
  void SpinImage(int id);
  // The small popup's buttons.
  void OpenPopup();
  void ClosePopup();
  void AdsUseRandomSpell();
  // The panel's toggle, and the panel itself.
  void SpellpopUp();
  void OpenSpell();
  void CloseSpell();

 private:
  Routine stopSequence();
  Routine markPanel(bool open);
  void turnFaces();
  void setPanel(bool open);
};

}  // namespace rp
