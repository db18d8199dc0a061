#include <string>

#include "app/Assets.h"
#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/content/CatapultContent.h"
#include "app/scenes/content/SoundBank.h"
#include "app/scenes/models/CatapultLooks.h"
#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Model.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSprites.h"
#include "game/battle/MainBuild.h"
#include "game/catapult/CanonArsenal.h"
#include "game/catapult/CanonPointController.h"
#include "game/catapult/Projectile3D.h"
#include "game/catapult/Screenshake.h"
#include "game/catapult/TouchAttack.h"
#include "game/upgrades/BoostDamage.h"
#include "game/upgrades/CanonUpgrade.h"
#include "game/upgrades/TapDamage.h"
#include "services/settings/GetIds.h"
#include "ui/MenuUI.h"

namespace rp {

namespace {

GameObject* child(GameObject* parent, const char* name, const Vector3& localPosition) {
  GameObject* o = GameObject::Create(name, parent->transform());
  o->transform()->setLocalPosition(localPosition);
  return o;
}

struct Catapult {
  Projectile3D* projectile = nullptr;
  CanonArsenal* arsenal = nullptr;
  GameObject* turret = nullptr;
};

// The catapult on its platform: the turning object with every model under it, the launch point, the
// ball and the effect templates.
Catapult buildCatapult(const CatapultContent& content, const SoundBank& sounds) {
  const CatapultContent::Catapult& c = content.catapult;
  GameObject* root = GameObject::Create("Catapult");
  root->transform()->setPosition(c.position);
  Catapult out;
  out.projectile = root->AddComponent<Projectile3D>();
  out.arsenal = root->AddComponent<CanonArsenal>();
  out.turret = child(root, "CanonObj", Vector3(0.0f));
  out.turret->transform()->setLocalEulerAngles(Vector3(0.0f, c.yaw, c.tilt));
  // The models stand level at the start tilt; turning the tilt away from it rocks them up or down.
  GameObject* level = child(out.turret, "Level", Vector3(0.0f));
  level->transform()->setLocalEulerAngles(Vector3(0.0f, 0.0f, -c.tilt));
  for (const CatapultContent::Model& m : content.models)
    out.arsenal->models.emplace_back(catapult_looks::Model(level, m));
  out.projectile->_FirePoint = child(level, "FirePoint", c.firePoint)->transform();

  Projectile3D& p = *out.projectile;
  p.CannonballPreafab = catapult_looks::Ball(content.ball);
  const std::shared_ptr<AudioClip> fire = sounds.clip("catapultFire");
  const std::shared_ptr<AudioClip> impact = sounds.clip("catapultImpact");
  std::vector<GameObject*> muzzles;
  for (const CatapultContent::Muzzle& m : content.muzzles) muzzles.push_back(catapult_looks::Muzzle(m, fire));
  p.yellowExplosion = muzzles.at(0);
  p.blueExplosion = muzzles.at(1);
  p.greenExplosion = muzzles.at(2);
  for (const CatapultContent::Ring& r : content.rings) p.circleType.emplace_back(catapult_looks::Ring(r));
  for (const CatapultContent::Blast& b : content.blasts)
    out.arsenal->blasts.emplace_back(catapult_looks::Blast(b, impact));
  p._Step = content.line.step;
  return out;
}

// The marker on the field: pressed and dragged through the input layer, with the aim point, the ring,
// the flight line and the hint hand under it.
CanonPointController* buildMarker(const CatapultContent& content, Catapult& catapult) {
  const CatapultContent::Marker& m = content.marker;
  GameObject* marker = GameObject::Create("CanonPoint");
  marker->transform()->setPosition(m.start);
  marker->transform()->setLocalScale(Vector3(CanonPointController::kShownScale));
  // Presses reach every layer; taps and other rays pass through the marker to what stands on it.
  marker->setLayer(LayerMask::NameToLayer("Ignore Raycast"));
  auto* press = marker->AddComponent<BoxCollider>();
  press->isTrigger = true;
  press->size = m.pressSize;
  press->center = Vector3(0.0f, 0.5f * m.pressSize.y - 0.1f, 0.0f);
  auto* controller = marker->AddComponent<CanonPointController>();
  controller->CanonObj = catapult.turret;
  controller->rotationSpeed = content.catapult.rotationSpeed;
  controller->verRotationSpeed = content.catapult.verRotationSpeed;
  controller->RotateRangeMin = content.catapult.rotateRangeMin;
  controller->RotateRangeMax = content.catapult.rotateRangeMax;
  Model::AddPart(marker, "Centre", MeshBuilder::Disc(0.12f, 16), Material::Unlit(m.centre), {0, 0.06f, 0});
  controller->pointer = catapult_looks::HintHand(marker);

  Projectile3D& p = *catapult.projectile;
  p.targetParent = marker;
  p.canonPointer = child(marker, "AimPoint", Vector3(0.0f, -m.aimDepth, 0.0f))->transform();
  GameObject* lineObject = child(marker, "FlightLine", Vector3(0.0f));
  auto* line = lineObject->AddComponent<LineRenderer>();
  line->width = content.line.width;
  line->color = content.line.colour;
  line->style = LineStyle::Dashed;
  line->dashLength = content.line.dash;
  line->gapLength = content.line.gap;
  p._Line = line;
  return controller;
}

// The upgrade button that takes the catapult through its level table: at start it applies the row of
// the saved model level.
void addUpgrade(const CatapultContent& content, const SoundBank& sounds, Catapult& catapult,
                GameSceneParts& parts) {
  auto* upgrade = catapult.projectile->gameObject()->AddComponent<CanonUpgrade>();
  upgrade->levelTable = content.levels;
  upgrade->arsenal = catapult.arsenal;
  upgrade->catapult = catapult.projectile;
  upgrade->_particleUpgrade = catapult_looks::UpgradeSparkle(catapult.projectile->gameObject());
  // The confirm chime (numbered effect 3).
  auto* chime = catapult.projectile->gameObject()->AddComponent<AudioSource>(sounds.sfx(3));
  chime->playOnAwake = false;
  upgrade->_clickAudios = chime;
  BuildCatapultUpgradeButton(*upgrade, parts);
}

// The reload ring and its "ready"/"load" label at the bottom right of the HUD.
void buildReloadIndicator(GameSceneParts& parts, Projectile3D& p) {
  if (parts.hudRoot == nullptr) {
    Debug::LogWarning("catapult: the scene has no HUD; the reload indicator is left out");
    return;
  }
  UiBuilder ui;
  ui.theme().textOutline = 3.0f;
  UiRect* box =
      ui.group(parts.hudRoot, "CatapultReload", {Anchor::BottomRight, {-30.0f, 170.0f}, {190.0f, 190.0f}});
  const auto circle = UiSprites::Circle(256);
  ui.image(box, "Back", Place::Fill(), circle, Color::Rgb(20, 24, 34, 170));
  Image* fill = ui.image(box, "Timer", Place::Fill(6.0f), circle, Color::Rgb(255, 200, 60));
  fill->fillMethod = FillMethod::Radial360;
  fill->fillAmount = 1.0f;
  ui.image(box, "Hole", Place::Fill(30.0f), circle, Color::Rgb(30, 36, 50, 235));
  p.timerImg = fill;
  p.CanonText = ui.text(box, Projectile3D::kReady, Place::Fill(34.0f), 40.0f);
}

}  // namespace

void BuildCatapult(GameSceneParts& parts) {
  const CatapultContent content = CatapultContent::Load(AssetDir() / "catapult" / "catapult.json");
  const SoundBank sounds = SoundBank::Load(AssetDir() / "sounds");
  Catapult catapult = buildCatapult(content, sounds);
  CanonPointController* marker = buildMarker(content, catapult);
  addUpgrade(content, sounds, catapult, parts);
  buildReloadIndicator(parts, *catapult.projectile);
  if (parts.menu != nullptr) parts.menu->cannonPointController = marker->gameObject();

  if (Camera* camera = FindObjectOfType<Camera>()) {
    camera->gameObject()->AddComponent<Screenshake>()->cam = camera;
  } else {
    Debug::LogWarning("catapult: the scene has no camera to shake");
  }

  GameObject* taps = GameObject::Create("TouchAttack");
  auto* touch = taps->AddComponent<TouchAttack>();
  // The defenders' reach volumes reach far over the road; a tap passes through them (and through the
  // defenders, which a tap does not hurt) to the enemy it was meant for.
  touch->layerMask &= ~(1 << LayerMask::Define(kDefenderLayer));
  // Load the stored tap damage and weapon bonus at start (the research raises them).
  taps->AddComponent<TapDamage>();
  taps->AddComponent<BoostDamage>();
  // The castle's reach volume stands between the camera and the field's near end; taps pass through it.
  if (parts.castle != nullptr) parts.castle->gameObject()->setLayer(LayerMask::NameToLayer("Ignore Raycast"));
}

}  // namespace rp
