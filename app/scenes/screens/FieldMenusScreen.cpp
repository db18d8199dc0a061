#include <string>

#include <fmt/format.h>

#include "app/Assets.h"
#include "app/scenes/content/SoundBank.h"
#include "app/scenes/content/TowerContent.h"
#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/defenders/AddArchers.h"
#include "game/defenders/AddWarriors.h"
#include "game/defenders/Tower.h"
#include "game/defenders/TowerWrapper.h"
#include "game/spells/ButtonInfo.h"
#include "game/state/Wallet.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/CanonUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "ui/FieldAnchor.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"
#include "ui/ShownWhile.h"
#include "ui/UiIcons.h"

namespace rp {

namespace {

constexpr float kFieldButton = 116.0f;
constexpr Vector2 kPopUpSize{700.0f, 440.0f};
// The pop-up stands over its line's button, a little to the left, clear of the video offers at the
// right edge.
constexpr Vector2 kPopUpOffset{-30.0f, 0.5f * kFieldButton + 0.5f * kPopUpSize.y + 12.0f};
constexpr Vector2 kPopUpButton{210.0f, 124.0f};
// From one button's centre to the next in the pop-up's row of buttons.
constexpr float kPopUpButtonStep = kPopUpButton.x + 12.0f;
// Where the fill-row button sits in the pop-up (its centre, from the pop-up's centre): last in the row.
constexpr Vector2 kFillRowAt{kPopUpButtonStep, -0.5f * kPopUpSize.y + 130.0f + 0.5f * kPopUpButton.y};
// A tower site's button covers the tower standing on it, from a little below its foot.
constexpr Vector2 kSiteSize{130.0f, 230.0f};
constexpr float kSiteFoot = 0.12f;

bool GoldReaches(int price) {
  return Wallet::StoredMoney() >= price;
}

FieldAnchor* Follow(GameObject* control, Transform* point, Vector2 offset = Vector2(0.0f)) {
  auto* anchor = control->AddComponent<FieldAnchor>();
  Ref<Transform> target(point);
  anchor->findTarget = [target] { return target.get(); };
  anchor->offset = offset;
  return anchor;
}

struct PricedLabels {
  Text* caption = nullptr;
  Text* price = nullptr;
  GameObject* priceRow = nullptr;
};

// A price with a coin under a caption, on the face of a button.
PricedLabels PricedCaption(ScreenKit& kit, Button* button, const std::string& caption, int price) {
  Component* face = button->transform()->Find("Face")->gameObject()->GetComponent<Image>();
  PricedLabels out;
  out.caption =
      kit.label(face, caption, {Anchor::Top, {0.0f, -8.0f}, {kPopUpButton.x - 20.0f, 50.0f}}, 40.0f);
  out.caption->bestFit = true;
  UiRect* row =
      kit.ui().group(face, "Price", {Anchor::Bottom, {0.0f, 8.0f}, {kPopUpButton.x - 30.0f, 48.0f}});
  kit.icon(row, "Coin", {Anchor::Left, {4.0f, 0.0f}, {44.0f, 44.0f}}, UiIcons::Coin());
  out.price = kit.label(row, std::to_string(price), {Anchor::Stretch, {24.0f, 0.0f}, {-52.0f, 0.0f}}, 40.0f,
                        palette::kGold);
  out.price->bestFit = true;
  out.priceRow = row->gameObject();
  return out;
}

// The add-a-unit button of line `lineId` at `x` in the pop-up's row: the next slot's price, or "Row
// full" once every slot is bought.
void SlotButton(ScreenKit& kit, Component* content, LinePopUp* popUp, int lineId, const std::string& name,
                float x) {
  Ref<LinePopUp> ref(popUp);
  Button* add = kit.button(content, name + "AddUnit", {Anchor::Bottom, {x, 130.0f}, kPopUpButton}, "",
                           palette::kBlue, WithClick([ref, lineId] {
                             if (LinePopUp* p = ref.get()) p->BuyUnit(lineId);
                           }));
  const PricedLabels labels = PricedCaption(kit, add, "Add a unit", 0);
  popUp->slotButtons[static_cast<std::size_t>(lineId)] = {labels.caption, labels.price, labels.priceRow};
  auto* affordable = add->gameObject()->AddComponent<ShownWhile>();
  affordable->control = add;
  affordable->condition = [ref, lineId] {
    const LinePopUp::SlotOffer* offer = ref ? ref->NextSlot(lineId) : nullptr;
    return offer != nullptr && GoldReaches(offer->price);
  };
}

// How a line is named: in object names (and to analytics for its fill row), on its pop-up, and to
// analytics for its upgrade.
struct LineNames {
  const char* name;
  const char* title;
  const char* item;
};

// The line's part of its pop-up: its name, what the next upgrade does, the upgrade with its price, the
// add-a-unit button and, on a warrior line, the fill-row button.
GameObject* LineContent(ScreenKit& kit, Component* popUp, LinePopUp* owner, LineUpgrade* line,
                        const LineNames& names) {
  const std::string name = names.name;
  auto* warriors = dynamic_cast<WarriorsCoreUpgrade*>(line);
  UiRect* content = kit.ui().group(popUp, name + "Content", Place::Fill());
  kit.label(content, names.title, {Anchor::Top, {0.0f, -14.0f}, {kPopUpSize.x - 40.0f, 64.0f}}, 52.0f,
            palette::kGold);
  // Up to three lines (health, attack, attack time) between the title and the buttons.
  line->effectDisplayText =
      kit.label(content, "", {Anchor::Top, {0.0f, -78.0f}, {kPopUpSize.x - 60.0f, 106.0f}}, 30.0f,
                Color::Rgb(210, 222, 240));
  // Upgrade, add a unit and fill row side by side; the archers have no fill row.
  const float upgradeX = warriors != nullptr ? -kPopUpButtonStep : -0.5f * kPopUpButtonStep;
  Ref<LineUpgrade> ref(line);
  const std::string item = names.item;
  Button* upgrade =
      kit.button(content, name + "PopUpUpgrade", {Anchor::Bottom, {upgradeX, 130.0f}, kPopUpButton}, "",
                 palette::kGreen, WithClick([ref, item] {
                   if (LineUpgrade* l = ref.get()) l->Upgrade(item);
                 }));
  line->priceDisplayText[1] = PricedCaption(kit, upgrade, "Upgrade", line->GetCurrentPrice()).price;
  SlotButton(kit, content, owner, line->id, name, upgradeX + kPopUpButtonStep);
  auto* affordable = upgrade->gameObject()->AddComponent<ShownWhile>();
  affordable->control = upgrade;
  affordable->condition = [ref] { return ref && GoldReaches(ref->GetCurrentPrice()); };
  if (warriors != nullptr) {
    Ref<WarriorsCoreUpgrade> row(warriors);
    Button* fill =
        kit.button(content, name + "FillRow", {Anchor::Bottom, {kFillRowAt.x, 130.0f}, kPopUpButton}, "",
                   palette::kOrange, WithClick([row, name] {
                     if (WarriorsCoreUpgrade* w = row.get()) w->singleRowBtn(name);
                   }));
    PricedCaption(kit, fill, "Fill row", warriors->fillRowPrice);
    warriors->addWarriorBtn = fill;
  }
  return content->gameObject();
}

// The slots a pop-up sells, by line id, and the sound of a bought one: a unit is built into the row.
void SellSlots(LinePopUp* popUp, int lineId, const std::vector<LinePopUp::SlotOffer>& slots,
               const SoundBank& sounds) {
  if (lineId < 0 || lineId >= LinePopUp::kLines) {
    Debug::LogWarning("line pop-up: line " + std::to_string(lineId) + " has no slots to sell");
    return;
  }
  popUp->slotOffers[static_cast<std::size_t>(lineId)] = slots;
  if (popUp->_slotAudios) return;
  auto* source = popUp->gameObject()->AddComponent<AudioSource>(sounds.clip("towerBuild"));
  source->playOnAwake = false;
  source->volume = 0.8f;
  popUp->_slotAudios = source;
}

Image* PopUpPanel(ScreenKit& kit, Component* field, const std::string& name) {
  Image* panel = kit.panel(field, name, {Anchor::Center, {0.0f, 0.0f}, kPopUpSize}, palette::kPanel);
  panel->gameObject()->SetActive(false);
  return panel;
}

// The extra button of a pop-up: the open line's upgrade for a video.
Button* VideoButton(ScreenKit& kit, Component* popUp, const std::string& name, std::function<void()> offer) {
  return kit.button(popUp, name, {Anchor::Bottom, {0.0f, 18.0f}, {kPopUpSize.x - 60.0f, 100.0f}},
                    "Upgrade for a video", palette::kPurple, std::move(offer), UiIcons::Video(), 42.0f);
}

void WarriorPopUp(ScreenKit& kit, UiRect* field, GameSceneParts& parts, const std::vector<Button*>& markers,
                  const SoundBank& sounds) {
  const DefenderLines& lines = parts.defenderLines;
  auto* wrapper = GameObject::Create("AddWarriors")->AddComponent<AddWarriors>();
  SellSlots(wrapper, lines.sword->id, lines.slots[0], sounds);
  SellSlots(wrapper, lines.spear->id, lines.slots[1], sounds);
  Image* popUp = PopUpPanel(kit, field, "WarriorPopUp");
  wrapper->_mainWarriorButtonsWrapper = popUp->gameObject();
  wrapper->offset = kPopUpOffset;
  wrapper->warriors = {lines.sword, lines.spear};
  wrapper->lineContents = {
      LineContent(kit, popUp, wrapper, lines.sword, {"Sword", "Sword warriors", "Sword_Line"}),
      LineContent(kit, popUp, wrapper, lines.spear, {"Spear", "Spear throwers", "Spear_Line"})};
  wrapper->_buttons = {markers[0]->gameObject(), markers[1]->gameObject()};
  Ref<AddWarriors> ref(wrapper);
  Ref<GameUI> hud(parts.hud);
  wrapper->adsButton = VideoButton(kit, popUp, "WarriorPopUpVideo", [ref, hud] {
    if (!ref || !hud) return;
    if (ref->_lineId == 0) hud->AdsWarrioirUpgrade();
    if (ref->_lineId == 1) hud->AdsSpearUpgrade();
  });
  for (int id : {0, 1}) {
    markers[static_cast<std::size_t>(id)]->onClick.AddListener(WithClick([ref, id] {
      if (AddWarriors* w = ref.get()) w->ActivateWarriorButtonsWrapper(id);
    }));
  }
  lines.sword->_addWarriors = wrapper;
  lines.spear->_addWarriors = wrapper;
}

void ArcherPopUp(ScreenKit& kit, UiRect* field, GameSceneParts& parts, Button* marker,
                 const SoundBank& sounds) {
  ArcherCoreUpgrade* archers = parts.defenderLines.archers;
  auto* wrapper = GameObject::Create("AddArchers")->AddComponent<AddArchers>();
  SellSlots(wrapper, archers->id, parts.defenderLines.slots[2], sounds);
  Image* popUp = PopUpPanel(kit, field, "ArcherPopUp");
  wrapper->_mainArcherButtonsWrapper = popUp->gameObject();
  wrapper->offset = kPopUpOffset;
  wrapper->archers = {archers};
  const int id = archers->id;
  wrapper->_buttons.resize(static_cast<std::size_t>(id) + 1);
  wrapper->_buttons[static_cast<std::size_t>(id)] = marker->gameObject();
  wrapper->lineContents.resize(static_cast<std::size_t>(id) + 1);
  wrapper->lineContents[static_cast<std::size_t>(id)] =
      LineContent(kit, popUp, wrapper, archers, {"Archer", "Archers", "Archer_Line"});
  wrapper->adsButton =
      VideoButton(kit, popUp, "ArcherPopUpVideo", Call(parts.hud, &GameUI::AdsArcherUpgrade));
  Ref<AddArchers> ref(wrapper);
  marker->onClick.AddListener(WithClick([ref, id] {
    if (AddArchers* a = ref.get()) a->ActivateArcherButtonsWrapper(id);
  }));
  archers->_addArchers = wrapper;
}

// The first fallen warriors' hints point at their row's fill-row button in the row's pop-up, which the
// hint opens: the hint moves over the field's controls (its dimming backdrop stays under them, so the
// pop-up stands out) and its advice below the pop-up.
void PointHintAtFillRow(GameObject* hint, UiRect* field, Transform* marker) {
  if (hint == nullptr) return;
  hint->transform()->SetParent(field->transform(), false);
  if (Transform* point = hint->transform()->Find("Point"))
    Follow(point->gameObject(), marker, kPopUpOffset + kFillRowAt + Vector2(0.0f, 0.5f * kPopUpButton.y));
  if (Transform* advice = hint->transform()->Find("Advice"))
    advice->gameObject()->GetComponent<UiRect>()->anchoredPosition = {0.0f, -200.0f};
}

struct KindLook {
  const TowerContent::Kind* kind;
  std::shared_ptr<const ImageRGBA> icon;
  Color colour;
  std::string effect;
};

std::string Every(float seconds) {
  return fmt::format("every {:g} s", seconds);
}

GameObject* BuildMenu(ScreenKit& kit, UiRect* field, TowerWrapper* wrapper, const TowerContent& content) {
  const Vector2 size{760.0f, 460.0f};
  Image* menu = kit.panel(field, "TowerBuildMenu", {Anchor::Center, {0.0f, 0.0f}, size}, palette::kPanel);
  menu->rect()->setPivot({0.5f, 0.0f});
  // Towers stand for the level they are bought in.
  kit.label(menu, "Build a tower for this level", {Anchor::Top, {0.0f, -12.0f}, {size.x - 40.0f, 60.0f}},
            48.0f, palette::kGold)
      ->bestFit = true;
  const KindLook kinds[] = {
      {&content.healing, UiIcons::Heal(), palette::kGreen,
       "3 fallen back\n" + Every(content.healing.interval)},
      {&content.arrows, UiIcons::Bow(), palette::kBlue,
       fmt::format("{} damage\n", content.arrowDamage) + Every(content.arrows.interval)},
      {&content.gold, UiIcons::CoinPile(), palette::kOrange,
       fmt::format("+{} gold\n", content.goldAmount) + Every(content.gold.interval)}};
  Ref<TowerWrapper> ref(wrapper);
  for (int k = 0; k < 3; ++k) {
    const KindLook& look = kinds[k];
    Button* b = kit.button(menu, "TowerKind" + std::to_string(k),
                           {Anchor::Bottom, {236.0f * static_cast<float>(k - 1), 20.0f}, {224.0f, 360.0f}},
                           "", look.colour, WithClick([ref, k] {
                             if (TowerWrapper* w = ref.get()) w->ActivateTower(k);
                           }));
    Component* face = b->transform()->Find("Face")->gameObject()->GetComponent<Image>();
    kit.icon(face, "Icon", {Anchor::Top, {0.0f, -14.0f}, {110.0f, 110.0f}}, look.icon);
    kit.label(face, look.kind->name, {Anchor::Top, {0.0f, -124.0f}, {210.0f, 76.0f}}, 34.0f)->bestFit = true;
    kit.label(face, look.effect, {Anchor::Top, {0.0f, -200.0f}, {210.0f, 76.0f}}, 28.0f,
              Color::Rgb(255, 250, 230))
        ->bestFit = true;
    UiRect* row = kit.ui().group(face, "Price", {Anchor::Bottom, {0.0f, 12.0f}, {200.0f, 50.0f}});
    kit.icon(row, "Coin", {Anchor::Left, {0.0f, 0.0f}, {46.0f, 46.0f}}, UiIcons::Coin());
    auto* info = b->gameObject()->AddComponent<ButtonInfo>();
    info->price = look.kind->price;
    info->_priceDisplayText =
        kit.label(row, std::to_string(info->price), {Anchor::Stretch, {24.0f, 0.0f}, {-52.0f, 0.0f}}, 42.0f);
    wrapper->_towerButtonInfo.emplace_back(info);
    auto* affordable = b->gameObject()->AddComponent<ShownWhile>();
    affordable->control = b;
    affordable->condition = [price = info->price] { return GoldReaches(price); };
  }
  menu->gameObject()->SetActive(false);
  return menu->gameObject();
}

GameObject* RemoveMenu(ScreenKit& kit, UiRect* field, TowerWrapper* wrapper) {
  const Vector2 size{460.0f, 250.0f};
  Image* menu = kit.panel(field, "TowerRemoveMenu", {Anchor::Center, {0.0f, 0.0f}, size}, palette::kPanel);
  menu->rect()->setPivot({0.5f, 0.0f});
  kit.label(menu, "No gold comes back", {Anchor::Top, {0.0f, -14.0f}, {size.x - 40.0f, 56.0f}}, 38.0f,
            Color::Rgb(210, 222, 240));
  kit.button(menu, "RemoveTower", {Anchor::Bottom, {0.0f, 24.0f}, {380.0f, 130.0f}}, "Remove", palette::kRed,
             WithClick(Call(wrapper, &TowerWrapper::DeleteTower)), UiIcons::Close());
  menu->gameObject()->SetActive(false);
  return menu->gameObject();
}

// A site's button: a clear area over the tower standing there, with a build badge while it is free.
GameObject* SiteButton(ScreenKit& kit, UiRect* field, TowerWrapper* wrapper, int site,
                       const std::vector<Ref<UiRect>>& hudCorners) {
  UiRect* area = kit.ui().group(field, "TowerSite" + std::to_string(site) + "Button",
                                {Anchor::Center, {0.0f, 0.0f}, kSiteSize});
  area->setPivot({0.5f, kSiteFoot});
  auto* hit = area->gameObject()->AddComponent<Image>();
  hit->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
  Ref<TowerWrapper> ref(wrapper);
  area->gameObject()->AddComponent<Button>()->onClick.AddListener(WithClick([ref, site] {
    if (TowerWrapper* w = ref.get()) w->ActivateTowerButtonsWrapper(site);
  }));
  Image* badge = kit.icon(area, "Build", {Anchor::Bottom, {0.0f, 40.0f}, {104.0f, 104.0f}},
                          ScreenKit::Round(104), palette::kGreen);
  badge->raycastTarget = false;
  kit.icon(badge, "Plus", {Anchor::Center, {0.0f, 0.0f}, {64.0f, 64.0f}}, UiIcons::Plus())->raycastTarget =
      false;
  auto* whileFree = area->gameObject()->AddComponent<ShownWhile>();
  whileFree->target = badge->gameObject();
  whileFree->condition = [ref, site] { return ref && ref->towersBusy[static_cast<std::size_t>(site)] == 0; };
  Follow(area->gameObject(), wrapper->towers[static_cast<std::size_t>(site)]->transform())->keepClearOf =
      hudCorners;
  return area->gameObject();
}

// The HUD's controls in the corners over the field, which the tower sites' buttons stay clear of: near
// the edges of some screen shapes the sites stand under them.
std::vector<Ref<UiRect>> HudCorners(const GameSceneParts& parts) {
  std::vector<Ref<UiRect>> corners;
  for (const Ref<GameObject>& object : {parts.menu->_rewardsButton, parts.menu->coin3xtimer})
    if (object) corners.emplace_back(object->GetComponent<UiRect>());
  if (const CanonUpgrade* catapult = FindObjectOfType<CanonUpgrade>(); catapult && catapult->button)
    corners.emplace_back(catapult->button->transform()->parent()->gameObject()->GetComponent<UiRect>());
  return corners;
}

void TowerMenus(ScreenKit& kit, UiRect* field, TowerWrapper* wrapper) {
  const TowerContent content = TowerContent::Load(AssetDir() / "defenders");
  wrapper->_mainTowerButtonsWrapper = {BuildMenu(kit, field, wrapper, content),
                                       RemoveMenu(kit, field, wrapper)};
  // The menus open over the tower.
  wrapper->menuRaise = (1.0f - kSiteFoot) * kSiteSize.y;
}

std::vector<Button*> LineButtons(ScreenKit& kit, UiRect* field, const DefenderLines& lines) {
  const char* const names[] = {"SwordLine", "SpearLine", "ArcherLine"};
  const std::shared_ptr<const ImageRGBA> icons[] = {UiIcons::Sword(), UiIcons::Spear(), UiIcons::Bow()};
  std::vector<Button*> markers;
  for (std::size_t i = 0; i < 3; ++i) {
    Button* b = kit.roundButton(field, names[i], {0.0f, 0.0f}, Anchor::Center, kFieldButton, icons[i],
                                palette::kBlue, {});
    Follow(b->gameObject(), lines.markers[i]);
    markers.push_back(b);
  }
  return markers;
}

}  // namespace

void BuildFieldMenus(ScreenKit& kit, GameSceneParts& parts) {
  const DefenderLines& lines = parts.defenderLines;
  if (lines.sword == nullptr || lines.spear == nullptr || lines.archers == nullptr ||
      lines.markers.size() < 3) {
    Debug::LogWarning("upgrade screens: the defender lines are missing; no line pop-ups or tower menus");
    return;
  }
  // Made in drawing order: the buttons on the field under the menus that open from them.
  UiRect* field = kit.ui().group(parts.hudRoot, "FieldControls", Place::Fill());
  TowerWrapper* towers = parts.towers;
  if (towers != nullptr) {
    const std::vector<Ref<UiRect>> corners = HudCorners(parts);
    for (int site = 0; site < static_cast<int>(towers->towers.size()); ++site)
      towers->_buttons.emplace_back(SiteButton(kit, field, towers, site, corners));
  }
  const std::vector<Button*> markers = LineButtons(kit, field, lines);
  if (towers != nullptr) TowerMenus(kit, field, towers);
  const SoundBank sounds = SoundBank::Load(AssetDir() / "sounds");
  WarriorPopUp(kit, field, parts, markers, sounds);
  ArcherPopUp(kit, field, parts, markers[2], sounds);
  PointHintAtFillRow(parts.menu->handObj1.get(), field, lines.markers[0]);
  PointHintAtFillRow(parts.menu->handObj2.get(), field, lines.markers[1]);
}

}  // namespace rp
