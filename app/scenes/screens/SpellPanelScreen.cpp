/*
 * Builds the HUD's spell panel: a round toggle on the left edge, a popup beside it that starts
 * folded, and one cell for each row of the spell table. BuildSpellPanel makes the objects and
 * leaves references to them in the SpellsWrapper and RandomSpell it is given, and the clicks call
 * back into those. A cell stores its texts in the book under the spell's index, while an ordinary
 * spell's button carries the spell's id. The wheel has no such id, so its cell fills the wheel's
 * list of faces and calls the book directly.
 */
#include <array>
#include <string>

#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/spells/ButtonInfo.h"
#include "game/spells/RandomSpell.h"
#include "game/spells/SpellsWrapper.h"
#include "game/spells/spellButton.h"
#include "ui/SpellIcons.h"
#include "ui/UiIcons.h"

namespace rp {

namespace {

// The toggle on the left edge, the panel opening from it: two rows of four buttons.
constexpr float kToggle = 150.0f;
constexpr float kCell = 200.0f;
constexpr float kGap = 14.0f;
// The grid knows just two rows, so it holds 2 * kColumns cells. A ninth cell, slot 8, would land
// on top of slot 4.
constexpr int kColumns = 4;

// The index picks the spell's texts and price in the book. The id is what the cast button carries
// and what the wheel's faces are matched on, so the two must not be swapped.
struct SpellLook {
  SpellsWrapper::Spell index;
  int id;  // the button id; -1 for the wheel
  const char* name;
  const char* caption;
  // A function pointer carries no default arguments, so a call through it has to pass the size.
  std::shared_ptr<const ImageRGBA> (*picture)(int);
};

// Built once, on the first call. The order of the rows is the order of the cells on the panel. The
// array's length is fixed by kSpells, so a forgotten row still compiles, as an empty one with a
// null picture function that the cell would then call.
const std::array<SpellLook, SpellsWrapper::kSpells>& Looks() {
  static const std::array<SpellLook, SpellsWrapper::kSpells> looks{{
      {SpellsWrapper::kHeal, SpellsWrapper::kHealId, "SpellHeal", "Heal", &UiIcons::Heal},
      {SpellsWrapper::kMeteor, SpellsWrapper::kMeteorId, "SpellMeteor", "Meteor", &SpellIcons::Meteor},
      {SpellsWrapper::kStun, SpellsWrapper::kStunId, "SpellStun", "Stun", &SpellIcons::Stun},
      {SpellsWrapper::kBomber, SpellsWrapper::kBomberId, "SpellBomber", "Bomber", &SpellIcons::Bomber},
      {SpellsWrapper::kMine, SpellsWrapper::kMineId, "SpellMine", "Mine", &SpellIcons::Mine},
      {SpellsWrapper::kIce, SpellsWrapper::kIceId, "SpellIce", "Ice", &SpellIcons::Ice},
      {SpellsWrapper::kPoison, SpellsWrapper::kPoisonId, "SpellPoison", "Poison", &SpellIcons::Poison},
      {SpellsWrapper::kRandom, -1, "SpellRandom", "Random", &SpellIcons::Wheel},
  }};
  return looks;
}

// The panel's slide: its body grows out of the left edge while "Show" is on and folds back when off.
std::shared_ptr<const AnimatorController> PanelSlide() {
  // Zero in x alone: the body keeps its full height and narrows to a line.
  const Vector3 folded(0.0f, 1.0f, 1.0f);
  const Vector3 open(1.0f);
  // "Show" is looked at just in the two resting states. If it goes off halfway through "opening",
  // the slide still runs to its end, enters "open" and closes from there. The tracks find their
  // target by name, so the panel under the popup has to be called "Body".
  return AnimatorController::Builder()
      .boolean("Show")
      .state("closed", 1.0f, true)
      .track("Body", AnimationTrack::scale({{0.0f, folded}, {1.0f, folded}}))
      .whenBool("Show", true, "opening", 0.0f)
      .state("opening", RandomSpell::kPanelSeconds)
      .track("Body", AnimationTrack::scale({{0.0f, folded}, {1.0f, open}}))
      .atEnd("open", 0.0f)
      .state("open", 1.0f, true)
      .track("Body", AnimationTrack::scale({{0.0f, open}, {1.0f, open}}))
      .whenBool("Show", false, "closing", 0.0f)
      .state("closing", RandomSpell::kPanelSeconds)
      .track("Body", AnimationTrack::scale({{0.0f, open}, {1.0f, folded}}))
      .atEnd("closed", 0.0f)
      .entry("closed")
      .build();
}

// The price in gems, or the free uses left, under the spell's picture. The gem hangs on the price so
// that both go when the free label shows.
void Labels(ScreenKit& kit, Component* face, SpellsWrapper& book, int index) {
  // The free label and the price with its gem share this strip. The price is 46 narrower than the
  // strip and moved 22 to the right, which leaves room for the 44 wide gem on its left.
  const Place bottom{Anchor::Bottom, {0.0f, 8.0f}, {kCell - 24.0f, 46.0f}};
  Text* price = kit.label(face, "0", {Anchor::Bottom, {22.0f, 8.0f}, {kCell - 70.0f, 46.0f}}, 38.0f);
  price->gameObject()->setName("PriceText");
  price->outline = 3.0f;
  kit.icon(price, "Gem", {Anchor::Left, {-44.0f, 0.0f}, {44.0f, 44.0f}}, UiIcons::Gem())->raycastTarget =
      false;
  book.itemsTxt[static_cast<std::size_t>(index)] = price;
  Text* free = kit.label(face, "Free", bottom, 36.0f);
  free->gameObject()->setName("FreeText");
  free->outline = 3.0f;
  book.freeTxt[static_cast<std::size_t>(index)] = free;
}

// The wheel's faces over its button: one per spell of the wheel and the idle face last.
void WheelFaces(ScreenKit& kit, Component* face, RandomSpell& wheel, const std::vector<int>& faceIds) {
  const Place picture{Anchor::Top, {0.0f, -10.0f}, {90.0f, 90.0f}};
  for (int id : faceIds) {
    // An id that matches no row of the table keeps the wheel's own picture.
    std::shared_ptr<const ImageRGBA> sprite = SpellIcons::Wheel();
    for (const SpellLook& look : Looks())
      if (look.id == id) sprite = look.picture(SpellIcons::kSize);
    Image* image = kit.icon(face, "Face" + std::to_string(id), picture, sprite);
    image->raycastTarget = false;
    // Spell faces start hidden, so the idle face is the one seen at first.
    image->gameObject()->SetActive(false);
    // Entry k of spellImages is the face of entry k of spellID, which is set from the same list
    // below. Faces are appended, so the list has to be empty when the panel is built.
    wheel.spellImages.emplace_back(image->gameObject());
  }
  // Face 7 is the idle face whatever the number of spell faces before it.
  while (wheel.spellImages.size() < RandomSpell::kIdleFace) wheel.spellImages.emplace_back();
  // With five spell ids the loop above adds empty entries 5 and 6, and this face lands at 7. More
  // than seven ids would push it past that index.
  Image* idle = kit.icon(face, "IdleFace", picture, SpellIcons::Wheel());
  idle->raycastTarget = false;
  wheel.spellImages.emplace_back(idle->gameObject());
  wheel.spellID = faceIds;
}

void SpellCell(ScreenKit& kit, Component* body, const SpellLook& look, int slot, SpellsWrapper& book,
               RandomSpell& wheel, const std::vector<int>& faceIds) {
  // Slot 5 is column 1 of the lower row: x = 14 + 214 + 100 = 328 and y = -107. The place below
  // wants the left edge, so half a cell comes off again and leaves 228. Rows 107 above and below
  // the middle keep one gap of 14 between them.
  const float x = kGap + (kCell + kGap) * static_cast<float>(slot % kColumns) + kCell * 0.5f;
  const float y = (slot < kColumns ? 1.0f : -1.0f) * (kCell + kGap) * 0.5f;
  const Place place{Anchor::Left, {x - kCell * 0.5f, y}, {kCell, kCell}};
  Color colour = look.index == SpellsWrapper::kRandom ? palette::kPurple : palette::kBlue;
  Button* button = kit.button(body, look.name, place, "", colour, {});
  UiRect* face = button->rect();
  kit.label(face, look.caption, {Anchor::Top, {0.0f, -100.0f}, {kCell, 36.0f}}, 30.0f)->outline = 3.0f;
  Labels(kit, face, book, look.index);
  // The wheel leaves here, before ButtonInfo and spellButton are added, so its id of -1 reaches no
  // caster.
  if (look.index == SpellsWrapper::kRandom) {
    WheelFaces(kit, face, wheel, faceIds);
    button->onClick.AddListener(Call(&book, &SpellsWrapper::UseRandom));
    return;
  }
  kit.icon(face, "Picture", {Anchor::Top, {0.0f, -10.0f}, {90.0f, 90.0f}}, look.picture(SpellIcons::kSize))
      ->raycastTarget = false;
  auto* info = button->gameObject()->AddComponent<ButtonInfo>();
  info->price = SpellsWrapper::Price(look.index);
  auto* caster = button->gameObject()->AddComponent<spellButton>();
  caster->id = look.id;
  caster->_spellWrapper = &book;
  button->onClick.AddListener(Call(caster, &spellButton::SpellButtonActive));
}

}  // namespace

void BuildSpellPanel(ScreenKit& kit, GameSceneParts& parts, SpellsWrapper& book, RandomSpell& wheel,
                     const std::vector<int>& faceIds) {
  // Nothing in the book or the wheel has been set at this point, so without a HUD their references
  // stay as they were.
  if (parts.hudRoot == nullptr) {
    Debug::LogWarning("spells: the scene has no HUD; the spell panel is left out");
    return;
  }
  UiBuilder& ui = kit.ui();
  UiRect* root = ui.group(parts.hudRoot, "SpellPanel", Place::Fill());
  // Behind the toggle: presses on the panel's free space fall through to the field when it is closed.
  const float width = kGap + (kCell + kGap) * kColumns;
  // Two cells and the gaps above, between and below them: 400 + 42 = 442. The width comes to 14 +
  // 4 * 214 = 870.
  const float height = 2.0f * kCell + 3.0f * kGap;
  // The popup begins at x = 190, clear of the toggle, whose right edge is at 24 + 150 = 174.
  UiRect* popup = ui.group(root, "SpellPopup", {Anchor::Left, {kToggle + 40.0f, 0.0f}, {width, height}});
  popup->gameObject()->AddComponent<CanvasGroup>();
  wheel.SpellPopup = popup->gameObject()->AddComponent<Animator>(PanelSlide());
  Image* body = kit.panel(popup, "Body", Place::Fill(), palette::kPanel.withAlpha(0.92f));
  // The slide scales x about this pivot. On the left edge it makes the body grow away from the
  // toggle; a centred pivot would open it to both sides.
  body->rect()->setPivot({0.0f, 0.5f});
  wheel.popupObj = popup->gameObject();
  for (std::size_t i = 0; i < Looks().size(); ++i)
    SpellCell(kit, body, Looks()[i], static_cast<int>(i), book, wheel, faceIds);

  // A soft glow around the closed toggle.
  Image* glow = kit.icon(root, "SpellGlow", {Anchor::Left, {4.0f, 0.0f}, {kToggle + 40.0f, kToggle + 40.0f}},
                         ScreenKit::Round(static_cast<int>(kToggle + 40.0f)), Color::Rgb(200, 140, 255, 70));
  // The glow is 190 wide from x = 4, so its centre is at 99, the same as the toggle's 24 + 75.
  glow->raycastTarget = false;
  wheel.psEffect = glow->gameObject();
  Button* toggle = kit.roundButton(root, "SpellBook", {24.0f + kToggle * 0.5f, 0.0f}, Anchor::Left, kToggle,
                                   nullptr, palette::kPurple, Call(&wheel, &RandomSpell::SpellpopUp));
  toggle->rect()->setPivot({0.5f, 0.5f});
  UiRect* face = toggle->rect();
  const Place icon{Anchor::Center, {0.0f, 6.0f}, {96.0f, 96.0f}};
  Image* bookIcon = kit.icon(face, "PowerIcon", icon, SpellIcons::SpellBook());
  Image* close = kit.icon(face, "CloseIcon", icon, UiIcons::Close());
  // Both icons lie in the same place over the toggle, and neither may take the press meant for it.
  bookIcon->raycastTarget = false;
  close->raycastTarget = false;
  wheel.powerIcon = bookIcon->gameObject();
  wheel.CloseIcon = close->gameObject();
}

}  // namespace rp
