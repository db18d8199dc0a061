#include <string>
#include <vector>

#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/screens/ScreenKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "ui/Tutorial.h"
#include "ui/UiIcons.h"

namespace rp {

namespace {

// Over the screens and the research window, under the app-wide exit window.
constexpr int kTutorialLayer = 50;
constexpr float kHandSize = 170.0f;
constexpr Vector2 kTextSize{780.0f, 120.0f};

bool Under(const Transform* t, const Transform* root) {
  for (; t != nullptr; t = t->parent())
    if (t == root) return true;
  return false;
}

// The buttons of the scene with this object name (under `root` when given); controls are found by name
// because the screens may lay them out anew.
std::vector<Button*> Named(const std::string& name, const Component* root = nullptr) {
  std::vector<Button*> found;
  for (Button* button : FindObjectsOfType<Button>(true))
    if (button->gameObject()->name() == name &&
        (root == nullptr || Under(button->transform(), root->transform())))
      found.push_back(button);
  return found;
}

Button* One(const std::string& name, const Component* root = nullptr) {
  const std::vector<Button*> found = Named(name, root);
  if (found.empty())
    Debug::LogWarning("tutorial: the scene has no " + name + "; that step can only be skipped");
  return found.empty() ? nullptr : found.front();
}

struct Step {
  Button* control;
  const char* text;
};

void Hand(ScreenKit& kit, Tutorial& tutorial, UiRect* area) {
  UiRect* point = kit.ui().group(area, "TutorialHand", {Anchor::Center, {0.0f, 0.0f}, {10.0f, 10.0f}});
  // The fingertip is the hand's pivot: the hand turns about what it points at.
  Image* hand =
      kit.icon(point, "Hand", {Anchor::Center, {0.0f, 0.0f}, {kHandSize, kHandSize}}, UiIcons::Hand());
  hand->rect()->setPivot({0.5f, 1.0f});
  hand->raycastTarget = false;
  Image* panel = kit.panel(point, "StepText", {Anchor::Center, {0.0f, -kHandSize}, kTextSize},
                           palette::kPanel.withAlpha(0.92f));
  panel->raycastTarget = false;
  Text* text = kit.label(panel, "", Place::Fill(14), 46.0f);
  text->bestFit = true;
  text->bestFitMinSize = 32.0f;
  tutorial.pointerImage = point->gameObject();
  tutorial.handImage = hand->gameObject();
  tutorial.stepText = text;
}

}  // namespace

void BuildTutorial(GameSceneParts& parts) {
  ScreenKit kit;
  Canvas* canvas = kit.ui().canvas("Tutorial", kTutorialLayer);
  auto* tutorial = canvas->gameObject()->AddComponent<Tutorial>();
  UiRect* area = kit.ui().group(canvas, "TutorialArea", Place::Fill());
  Hand(kit, *tutorial, area);
  // Under the pause button, clear of the level bar and of the pop-ups that open over the field.
  Button* skip =
      kit.button(area, "SkipTutorial", {Anchor::TopLeft, {30.0f, -180.0f}, {330.0f, 100.0f}}, "Skip tutorial",
                 palette::kGrey, Call(tutorial, &Tutorial::SkipTutorial), nullptr, 40.0f);
  tutorial->_skipButton = skip->gameObject();

  // One thing a step: play, the spells, a line and its upgrade, the towers' sites, the research;
  // then the catapult, whose first shot ends the tutorial.
  const Step steps[] = {
      {One("PlayButton", parts.menuRoot), "Tap Play to defend your castle"},
      {One("SpellBookButton"), "Your spell book: tap to open it"},
      {One("SpellHealButton"), "Heal brings fallen defenders back"},
      {One("SwordLineButton"), "Tap a line of defenders"},
      {One("SwordPopUpUpgradeButton"), "Upgrade it: stronger warriors"},
      {One("TowerSite3Button"), "Towers can stand on these sites"},
      {One("ResearchButton", parts.hudRoot), "Research makes them all better"},
      // Shown with the research window open: closing it leads to the catapult.
      {One("ResearchWindowCloseButton"), ""},
  };
  Ref<Tutorial> ref(tutorial);
  for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
    Button* control = steps[i].control;
    tutorial->tutorialObjects.emplace_back(control != nullptr ? control->rect() : nullptr);
    tutorial->stepTexts[static_cast<std::size_t>(i)] = steps[i].text;
    if (i <= Tutorial::kLastPointed) tutorial->_needButtons.emplace_back(control);
    if (control != nullptr)
      control->onClick.AddListener([ref, i] {
        if (ref) ref->NextTutorial(i + 1);
      });
  }
  // Always usable: the skip, the way on from the research window, the exit window, and the windows
  // that open by themselves.
  tutorial->_needButtons.emplace_back(skip);
  for (const char* name :
       {"ResearchWindowCloseButton", "StayButton", "QuitButton", "OfflineEarnWindowCloseButton",
        "OfflineCollectButton", "NoVideoOkButton", "TermsButton", "PolicyButton", "AcceptButton",
        "NetworkRetryButton", "UpdateNotNowButton", "UpdateNowButton"})
    for (Button* button : Named(name)) tutorial->_needButtons.emplace_back(button);
}

}  // namespace rp
