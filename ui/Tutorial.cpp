#include "ui/Tutorial.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/ClassWideFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"
#include "game/defenders/FieldMenu.h"
#include "services/save/SaveKeys.h"
#include "ui/MenuUI.h"

namespace rp {

Ref<Tutorial> Tutorial::Instance;
bool Tutorial::isTutorial = false;

namespace {

const ClassWideFields kClassWideFields(Tutorial::isTutorial);

// Where the hand stands off from each pointed step's target, and how it is turned (0: finger up).
struct Pointing {
  Vector2 offset;
  float degrees;
};
constexpr std::array<Pointing, Tutorial::kLastPointed + 1> kPointing{{
    {{35.0f, -45.0f}, 0.0f},
    {{20.0f, -100.0f}, 0.0f},
    {{50.0f, -80.0f}, 0.0f},
    {{60.0f, -60.0f}, 0.0f},
    {{-50.0f, 90.0f}, -180.0f},
    {{0.0f, -90.0f}, 0.0f},
    {{-50.0f, 90.0f}, -180.0f},
}};
constexpr int kSkipShownFrom = 1;
// The step whose end the catapult's first shot makes: the first level's catapult hint shows for it.
constexpr int kCatapultStep = 8;
// Reference units between the hand and its line of text.
constexpr float kTextGap = 16.0f;

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

UiRect* AreaOf(const GameObject& object) {
  Transform* parent = object.transform()->parent();
  return parent != nullptr ? parent->gameObject()->GetComponent<UiRect>() : nullptr;
}

}  // namespace

void Tutorial::Awake() {
  RegisterInstance(Instance, this);
}

void Tutorial::Start() {
  if (PlayerPrefs::HasKey(keys::kTutorialUI)) {
    isTutorial = true;
    SetActive(pointerImage, false);
    SetActive(_skipButton, false);
    return;
  }
  isTutorial = false;
  SetActive(_skipButton, false);
  for (Button* button : FindObjectsOfType<Button>(true)) _buttons.emplace_back(button);
  buttonLenght = static_cast<int>(_buttons.size());
  pointerCurrentStep();
  // The hand starts where it points.
  if (UiRect* hand = pointerImage ? pointerImage->GetComponent<UiRect>() : nullptr)
    hand->anchoredPosition = Vector2(_newPosition.x, _newPosition.y);
  keepTextOnScreen();
}

// The catapult's first shot ends the tutorial by its saved mark alone; the buttons come back here.
void Tutorial::Update() {
  if (!isTutorial && PlayerPrefs::HasKey(keys::kTutorialUI)) finish();
}

void Tutorial::FixedUpdate() {
  if (isTutorial || !pointerImage) return;
  aimAtTarget();
  UiRect* hand = pointerImage->GetComponent<UiRect>();
  if (hand == nullptr) return;
  const float fraction = std::clamp(Time::deltaTime() * 5.0f, 0.0f, 1.0f);
  hand->anchoredPosition += (Vector2(_newPosition.x, _newPosition.y) - hand->anchoredPosition) * fraction;
  keepTextOnScreen();
}

// Buttons that outlive the scene (the exit window's) must not stay held.
void Tutorial::OnDestroy() {
  releaseAll();
}

bool Tutorial::Running() {
  return Instance && !isTutorial;
}

UiRect* Tutorial::stepTarget() const {
  if (_counter < 0 || _counter >= static_cast<int>(tutorialObjects.size())) return nullptr;
  return tutorialObjects[static_cast<std::size_t>(_counter)].get();
}

void Tutorial::NextTutorial(int value) {
  if (isTutorial || _counter >= kSteps - 1) return;
  if (value == _counter + 1) {
    _counter = value;
    Debug::Log(fmt::format("tutorial: step {}", _counter));
  }
  pointerCurrentStep();
}

void Tutorial::SkipTutorial() {
  if (PlayerPrefs::HasKey(keys::kTutorialUI)) return;
  finish();
  MenuUI::IsGame = true;
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  // Skipped before the catapult was shown: its first-level hint still teaches it (and lets it aim).
  MenuUI* menu = MenuUI::Instance;
  if (menu != nullptr && !PlayerPrefs::HasKey(keys::kMenuTutorial) && menu->GameUIWrapper &&
      menu->GameUIWrapper->activeInHierarchy())
    menu->openTutorial();
}

void Tutorial::finish() {
  Debug::Log(fmt::format("tutorial: over at step {}", _counter));
  isTutorial = true;
  SetActive(_skipButton, false);
  releaseAll();
  SetActive(pointerImage, false);
}

void Tutorial::pointerCurrentStep() {
  if (isTutorial) return;
  if (_counter <= kLastPointed) {
    if (_counter == kSkipShownFrom) SetActive(_skipButton, true);
    aimAtTarget();
    if (handImage)
      handImage->transform()->setLocalEulerAngles(
          Vector3(0.0f, 0.0f, kPointing[static_cast<std::size_t>(_counter)].degrees));
    if (stepText) stepText->text = stepTexts[static_cast<std::size_t>(_counter)];
    SetActive(pointerImage, true);
  } else {
    SetActive(pointerImage, false);
  }
  buttonGate();
  if (_counter == kCatapultStep) showCatapult();
}

// The field menus stay open through the tutorial; they would cover the field the catapult aims over.
void Tutorial::showCatapult() {
  for (FieldMenu* menu : FindObjectsOfType<FieldMenu>()) menu->closeMenus();
  if (MenuUI* menu = MenuUI::Instance) menu->openTutorial();
}

void Tutorial::buttonGate() {
  std::vector<const Button*> allowed;
  for (std::size_t i = kLastPointed + 1; i < _needButtons.size(); ++i)
    allowed.push_back(_needButtons[i].get());
  if (_counter <= kLastPointed && _counter < static_cast<int>(_needButtons.size()))
    allowed.push_back(_needButtons[static_cast<std::size_t>(_counter)].get());
  for (const Ref<Button>& button : _buttons)
    if (button) hold(*button, std::find(allowed.begin(), allowed.end(), button.get()) == allowed.end());
}

// A lock of the tutorial's own on the button's object: the button's interactable flag stays its
// owner's (prices, free uses and reloads keep setting it), so letting go gives back its real state.
void Tutorial::hold(Button& button, bool held) {
  auto it =
      std::find_if(_holds.begin(), _holds.end(), [&](const auto& h) { return h.first.get() == &button; });
  if (held == (it != _holds.end())) return;
  if (held) {
    auto* lock = button.gameObject()->AddComponent<CanvasGroup>();
    lock->interactable = false;
    _holds.emplace_back(&button, lock);
    return;
  }
  if (CanvasGroup* lock = it->second.get()) {
    lock->interactable = true;
    Destroy(lock);
  }
  _holds.erase(it);
}

void Tutorial::releaseAll() {
  for (auto& [button, lock] : _holds) {
    if (!lock) continue;
    lock->interactable = true;
    Destroy(lock.get());
  }
  _holds.clear();
}

std::optional<Vector2> Tutorial::placeOf(const UiRect& target) const {
  const UiRect* area = pointerImage ? AreaOf(*pointerImage) : nullptr;
  if (area == nullptr || !target.gameObject()->activeInHierarchy()) return std::nullopt;
  const UiNode layout = UiTree::Resolve(*area->gameObject());
  const Rectangle pixels = layout.screenBounds();
  if (layout.local.width <= 0.0f || pixels.width <= 0.0f) return std::nullopt;
  const float scale = pixels.width / layout.local.width;
  return (target.screenCenter() - pixels.center()) / scale;
}

// The target may move (a field control follows the camera, the layout follows the screen): the
// destination is taken from it again every step.
void Tutorial::aimAtTarget() {
  if (_counter > kLastPointed) return;
  const UiRect* target = stepTarget();
  if (target == nullptr) return;
  if (const std::optional<Vector2> at = placeOf(*target)) {
    const Vector2 to = *at + kPointing[static_cast<std::size_t>(_counter)].offset;
    _newPosition = Vector3(to.x, to.y, 0.0f);
  }
}

// The line goes on the far side of the hand from its target, or beside the hand where that side
// leaves the screen, and always whole on the screen.
void Tutorial::keepTextOnScreen() {
  if (!stepText || !pointerImage || !handImage) return;
  Transform* panelTransform = stepText->transform()->parent();
  UiRect* panel = panelTransform != nullptr ? panelTransform->gameObject()->GetComponent<UiRect>() : nullptr;
  const UiRect* hand = pointerImage->GetComponent<UiRect>();
  const UiRect* handRect = handImage->GetComponent<UiRect>();
  const UiRect* area = AreaOf(*pointerImage);
  if (panel == nullptr || hand == nullptr || handRect == nullptr || area == nullptr) return;
  const Vector2 half = area->localRect().size() * 0.5f;
  const Vector2 size = panel->sizeDelta;
  const Vector2 handSize = handRect->sizeDelta;
  const bool fingerUp =
      _counter > kLastPointed || kPointing[static_cast<std::size_t>(_counter)].degrees == 0.0f;
  const float away = handSize.y + kTextGap + size.y * 0.5f;
  Vector2 at(0.0f, fingerUp ? -away : away);
  const float y = hand->anchoredPosition.y + at.y;
  if (y - size.y * 0.5f < -half.y || y + size.y * 0.5f > half.y) {
    const float side = handSize.x * 0.5f + kTextGap + size.x * 0.5f;
    at = Vector2(hand->anchoredPosition.x + side + size.x * 0.5f <= half.x ? side : -side,
                 (fingerUp ? -0.5f : 0.5f) * handSize.y);
  }
  const Vector2 centre(
      std::clamp(hand->anchoredPosition.x + at.x, -half.x + size.x * 0.5f, half.x - size.x * 0.5f),
      std::clamp(hand->anchoredPosition.y + at.y, -half.y + size.y * 0.5f, half.y - size.y * 0.5f));
  panel->anchoredPosition = centre - hand->anchoredPosition;
}

}  // namespace rp
