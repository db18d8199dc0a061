/*
 * Fills the game scene with its rewards: treasure chests on the field, the coin and gem drops of
 * bosses, a row of boss portraits on the menu and the dispatcher that pays out watched videos.
 * BuildLoot reads the loot settings and runs one builder for each of these. The builders take the
 * wallet, the director, the defender lines, the canvas and the menu root from the shared parts as
 * plain pointers, so whatever fills those parts has to run earlier. Chests and drops are made as
 * templates, and both chest kinds report to a single RandomChest, which also owns their windows
 * and shares one opening burst.
 */
#include "app/Assets.h"
#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/content/LootContent.h"
#include "app/scenes/models/ModelParts.h"
#include "app/scenes/screens/ScreenKit.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/Boss.h"
#include "game/battle/BossItem.h"
#include "game/battle/BossItemsWrapper.h"
#include "game/battle/GemsChestPickUp.h"
#include "game/battle/GemsUp.h"
#include "game/battle/QuestManager.h"
#include "game/battle/RandomChest.h"
#include "game/state/NewAdManager.h"
#include "game/state/PlayerData.h"
#include "game/state/Wallet.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/CanonUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "ui/MenuUI.h"
#include "ui/UiIcons.h"

namespace rp {

namespace {

using model_parts::part;

constexpr Color kWood = Color::Rgb(132, 84, 44);
constexpr Color kGoldTrim = Color::Rgb(255, 206, 40);
constexpr Color kGemTrim = Color::Rgb(196, 70, 255);

// A chest of dark wood with bands and a lock of its trim colour, big enough to be tapped on the field.
GameObject* ChestTemplate(const std::string& name, Color trim, bool gems) {
  GameObject* chest = GameObject::CreateTemplate(name);
  // Large enough to read and to tap from the far end of the field.
  chest->transform()->setLocalScale(Vector3(1.5f));
  const auto box = MeshBuilder::Box();
  const auto wood = Material::Lit(kWood);
  const auto band = Material::Lit(trim);
  part(chest, "Body", box, wood, Vector3(0.0f, 0.55f, 0.0f), Vector3(1.8f, 1.1f, 1.2f));
  // The cylinder is turned 90 degrees about z to lie along the chest's width. Its centre is on the
  // body's top edge at 1.1, so only the upper half shows, as a rounded lid reaching 1.7.
  part(chest, "Lid", MeshBuilder::Cylinder(0.6f, 1.8f, 10), wood, Vector3(0.0f, 1.1f, 0.0f),
       Vector3(1.0f, 1.0f, 1.0f), Vector3(0.0f, 0.0f, 90.0f));
  // The bands are slightly larger than what they wrap, so their faces never coincide with the
  // wood: 1.26 deep against 1.2, and up to about 1.725 against the lid's 1.7.
  for (float x : {-0.6f, 0.6f})
    part(chest, "Band", box, band, Vector3(x, 0.85f, 0.0f), Vector3(0.16f, 1.75f, 1.26f));
  // At z -0.64 and 0.1 deep, the lock reaches -0.69, in front of the bands' face at -0.63.
  part(chest, "Lock", box, band, Vector3(0.0f, 0.95f, -0.64f), Vector3(0.3f, 0.36f, 0.1f));
  if (gems)
    part(chest, "Gem", MeshBuilder::Icosphere(0.32f), Material::Unlit(kGemTrim), Vector3(0.0f, 1.85f, 0.0f),
         Vector3(1.0f));
  else
    part(chest, "Coins", MeshBuilder::Cylinder(0.5f, 0.2f, 10), Material::Unlit(kGoldTrim),
         Vector3(0.0f, 1.75f, 0.0f), Vector3(1.0f));
  auto* contact = chest->AddComponent<BoxCollider>();
  contact->isTrigger = true;
  // These are local units, enlarged by the chest's scale: 2.4 wide becomes 3.6 on the field. With
  // the centre at 1.0 the box spans -0.2 to 2.2 in height, which takes in the gem on top, whose
  // tip is at 2.17.
  contact->size = Vector3(2.4f, 2.4f, 2.0f);
  contact->center = Vector3(0.0f, 1.0f, 0.0f);
  // The gem variant is held through its base type, which lets BuildChests wire both kinds with the
  // same code.
  ChestPickUp* pickUp = gems ? chest->AddComponent<GemsChestPickUp>() : chest->AddComponent<ChestPickUp>();
  pickUp->_collider = contact;
  return chest;
}

// A boss's drop: a big spinning-size coin or gem that a tap collects.
template <class Pickup>
GameObject* PickupTemplate(const std::string& name, bool gem) {
  // The flag picks only the look, while the template argument picks the behaviour, so callers must
  // pass a matching pair.
  GameObject* drop = GameObject::CreateTemplate(name);
  if (gem)
    part(drop, "Gem", MeshBuilder::Icosphere(0.6f), Material::Unlit(kGemTrim), Vector3(0.0f, 0.9f, 0.0f),
         Vector3(1.0f, 1.4f, 1.0f));
  else
    part(drop, "Coin", MeshBuilder::Cylinder(0.75f, 0.22f, 14), Material::Unlit(kGoldTrim),
         Vector3(0.0f, 0.9f, 0.0f), Vector3(1.0f), Vector3(90.0f, 0.0f, 0.0f));
  // The touch sphere is wider than the shape it surrounds, 1.3 against the coin's 0.75, which
  // makes a drop easier to tap.
  auto* contact = drop->AddComponent<SphereCollider>();
  contact->isTrigger = true;
  contact->radius = 1.3f;
  contact->center = Vector3(0.0f, 0.9f, 0.0f);
  drop->AddComponent<Pickup>();
  return drop;
}

ParticleSystem* OpeningBurst() {
  GameObject* object = GameObject::Create("ChestOpenParticle");
  auto* ps = object->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.looping = false;
  ps->main.startColor = kGoldTrim;
  ps->main.startLifetime = 0.8f;
  ps->main.startSpeed = 6.0f;
  ps->main.startSize = 0.35f;
  ps->main.gravityModifier = 1.0f;
  ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  // Room for two full bursts of 40, so a second opening within the 0.8 second lifetime still gets
  // its particles.
  ps->main.maxParticles = 80;
  // No steady stream: everything comes from the single burst at time zero each time the system is
  // played.
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {{0.0f, 40}};
  ps->shape.type = ParticleSystem::ShapeType::Hemisphere;
  ps->shape.radius = 0.5f;
  return ps;
}

// The window of a chest kind: what it holds and the video that gives it.
UiWindow* ChestWindow(ScreenKit& kit, Component* canvas, RandomChest* chests, bool gems) {
  auto d =
      kit.dialog(canvas, gems ? "GemsChestWindow" : "GoldChestWindow", {940.0f, 680.0f}, "Treasure chest!",
                 gems ? palette::kPurple : palette::kGold, Call(chests, &RandomChest::Close));
  kit.icon(d.panel, "Icon", {Anchor::Top, {0.0f, -110.0f}, {180.0f, 180.0f}},
           gems ? UiIcons::Gem() : UiIcons::CoinPile());
  // Created empty and handed to RandomChest, in the field that belongs to this chest kind.
  Text* reward = kit.label(d.panel, "", {Anchor::Center, {0.0f, -30.0f}, {800.0f, 110.0f}}, 72.0f);
  (gems ? chests->_displayGemsText : chests->_displayMoneyText) = reward;
  kit.label(d.panel, "Watch a short video to open it.", {Anchor::Bottom, {0.0f, 190.0f}, {800.0f, 56.0f}},
            38.0f, Color::Rgb(200, 210, 230));
  kit.button(d.panel, gems ? "ChestGems" : "ChestGold", {Anchor::Bottom, {0.0f, 44.0f}, {440.0f, 132.0f}},
             "Watch", palette::kPurple,
             WithClick(Call(chests, gems ? &RandomChest::AdsGetGems : &RandomChest::AdsGetGold)),
             UiIcons::Video());
  return d.window;
}

void BuildChests(const LootContent& content, GameSceneParts& parts) {
  GameObject* object = GameObject::Create("RandomChest");
  auto* chests = object->AddComponent<RandomChest>();
  // Must exist before the loop over the kinds below, which copies this pointer into each pickup.
  chests->particleGold = OpeningBurst();
  for (std::size_t i = 0; i < content.chestPoints.size(); ++i) {
    GameObject* point = GameObject::Create("ChestPoint" + std::to_string(i), object->transform());
    point->transform()->setPosition(content.chestPoints[i]);
    chests->chestPoints.emplace_back(point->transform());
  }
  ScreenKit kit;
  // Gold first, then gems: chestPrefab and OpenWindowsUI are filled in step, so index 0 is gold
  // and index 1 is gems in both.
  for (bool gems : {false, true}) {
    GameObject* chest = ChestTemplate(gems ? "GemsChest" : "GoldChest", gems ? kGemTrim : kGoldTrim, gems);
    auto* pickUp = chest->GetComponent<ChestPickUp>();
    pickUp->_randomChest = chests;
    pickUp->PickUpCHestParticle = chests->particleGold;
    chests->chestPrefab.emplace_back(chest);
    chests->OpenWindowsUI.emplace_back(ChestWindow(kit, parts.screens, chests, gems));
  }
}

// Every boss shares the same two templates, in the order gold, gems. Quests without a boss are
// skipped, and a boss used by several quests simply gets the same pair again.
void GiveBossesTheirDrops(QuestManager& director) {
  GameObject* gold = PickupTemplate<PowerUp>("GoldPickup", false);
  GameObject* gems = PickupTemplate<GemsUp>("GemsPickup", true);
  for (Quest& quest : director._quest)
    if (Boss* boss = quest.BossPrefab) boss->coinPickup = {gold, gems};
}

// One portrait per boss of the levels, in a row over the menu's play button.
void BuildBossPortraits(const LootContent& content, GameSceneParts& parts) {
  ScreenKit kit;
  const float step = 118.0f;
  // Each portrait takes 118 units, a 104 frame and a 14 gap. Five bosses give a row 590 wide, with
  // frames at offsets 0, 118, 236, 354 and 472.
  const float width = step * static_cast<float>(content.bossPortraits);
  UiRect* row = kit.ui().group(parts.menuRoot, "BossItems", {Anchor::Top, {0.0f, -150.0f}, {width, 110.0f}});
  auto* wrapper = row->gameObject()->AddComponent<BossItemsWrapper>();
  wrapper->_playerData = parts.playerData;
  for (int i = 0; i < content.bossPortraits; ++i) {
    Image* frame = kit.panel(row, "Boss" + std::to_string(i + 1),
                             {Anchor::Left, {static_cast<float>(i) * step, 0.0f}, {104.0f, 104.0f}},
                             palette::kPanel, 20);
    auto* item = frame->gameObject()->AddComponent<BossItem>();
    // Each portrait starts with the same avatar in the dimmed colour.
    item->avatar = kit.icon(frame, "Avatar", {Anchor::Center, {0.0f, 0.0f}, {84.0f, 84.0f}},
                            UiIcons::Avatar(3), BossItem::kDimmed);
    item->checker = kit.icon(frame, "Tick", {Anchor::BottomRight, {4.0f, -4.0f}, {46.0f, 46.0f}},
                             UiIcons::Star(), palette::kGreen)
                        ->gameObject();
    item->checker->SetActive(false);
    // Appended in boss order, so entry 0 is the object named Boss1.
    wrapper->_bossItem.emplace_back(item);
  }
}

void BuildRewards(GameSceneParts& parts) {
  auto* rewards = GameObject::Create("NewAdManager")->AddComponent<NewAdManager>();
  rewards->_wallet = parts.wallet;
  rewards->_questManager = parts.director;
  rewards->warriorUpgrade = parts.defenderLines.sword;
  rewards->spearUpgrade = parts.defenderLines.spear;
  rewards->archerUpgrade = parts.defenderLines.archers;
  // Copied once, here: a catapult upgrade that registers itself later would not reach the
  // dispatcher.
  rewards->canonUpgrade = CanonUpgrade::Instance;
}

}  // namespace

void BuildLoot(GameSceneParts& parts) {
  // Needed only during this call, since the builders copy the chest positions and the portrait
  // count out of it.
  const LootContent content = LootContent::Load(AssetDir() / "battle" / "loot.json");
  BuildRewards(parts);
  BuildChests(content, parts);
  if (parts.director != nullptr) GiveBossesTheirDrops(*parts.director);
  BuildBossPortraits(content, parts);
}

}  // namespace rp
