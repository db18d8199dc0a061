#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace rp {

class Button;
class CanvasGroup;
class Text;
class UiRect;

// Guides a new player through the first level over the real controls: a hand moves from one control
// to the next and only the control of the current step (and a few always-allowed ones) responds.
// Every other button is held back by a lock of the tutorial's own, so its own usable state is never
// touched and is exactly as its owner keeps it once the tutorial lets go. Play does not run (the
// director spawns nothing) until the tutorial ends by its skip button or the catapult's first shot.
// It runs once per installation ("TutorialUI").
class Tutorial : public Behaviour {
 public:
  static constexpr int kSteps = 9;
  // Steps 0 to kLastPointed point at a control and gate it; the rest of _needButtons is always allowed.
  static constexpr int kLastPointed = 6;

  static Ref<Tutorial> Instance;
  // The tutorial is over (done on an earlier run or ended now): pointer, advance and hand rest.
  static bool isTutorial;

  // The current step, 0 to 8.
  int _counter = 0;
  // The pointing hand (moved and shown) with `handImage` (turned) and `stepText` (what the step does).
  Ref<GameObject> pointerImage;
  Ref<GameObject> handImage;
  Ref<Text> stepText;
  Ref<GameObject> _skipButton;
  // What each step is about, by step; the hand points at entries 0 to kLastPointed.
  std::vector<Ref<UiRect>> tutorialObjects;
  // The control of steps 0 to 6, then the controls that stay usable throughout.
  std::vector<Ref<Button>> _needButtons;
  // The line under the hand, by step.
  std::array<std::string, kSteps> stepTexts;
  // Every button of the scene, active or not, collected when the tutorial starts.
  std::vector<Ref<Button>> _buttons;
  int buttonLenght = 0;
  // Where the hand is moving to, in the units of the hand's area.
  Vector3 _newPosition{0.0f};

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Bound to each step's control with the number of the step after it; only the next step advances.
  void NextTutorial(int value);
  // Bound to the skip button: ends the tutorial, gives every button back and lets play run.
  void SkipTutorial();

  // Whether the tutorial is guiding the player now.
  static bool Running();
  // What the current step is about (the hand's target on pointed steps), or null.
  UiRect* stepTarget() const;

 private:
  void pointerCurrentStep();
  void buttonGate();
  void hold(Button& button, bool held);
  void releaseAll();
  void finish();
  void showCatapult();
  // The target's centre in the units of the hand's area.
  std::optional<Vector2> placeOf(const UiRect& target) const;
  void aimAtTarget();
  void keepTextOnScreen();

  // The locks put on held buttons, by button.
  std::vector<std::pair<Ref<Button>, Ref<CanvasGroup>>> _holds;
};

}  // namespace rp
