#include <string>

#include "app/Assets.h"
#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/content/BattleContent.h"
#include "app/scenes/content/CatapultContent.h"
#include "app/scenes/content/SoundBank.h"
#include "app/scenes/models/CatapultLooks.h"
#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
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
#include "game/catapult/CanonChoice.h"
#include "game/catapult/CanonController.h"
#include "game/catapult/CanonPointController.h"
#include "game/catapult/DrawProjection.h"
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

// The catapult on its platform, whichever control aims it: the turning object with every model under
// it, the launch point of the untilted model, the ball and the effect templates.
struct Catapult {
  GameObject* root = nullptr;
  CanonArsenal* arsenal = nullptr;
  GameObject* turret = nullptr;
  GameObject* level = nullptr;
  GameObject* ball = nullptr;
  std::vector<GameObject*> muzzles;
  // The control that aims it: the drag catapult or the swipe one.
  Projectile3D* projectile = nullptr;
  CanonController* swipe = nullptr;
};

Catapult buildCatapult(const CatapultContent& content, const SoundBank& sounds, float groundY) {
  const CatapultContent::Catapult& c = content.catapult;
  Catapult out;
  out.root = GameObject::Create("Catapult");
  out.root->transform()->setPosition(c.position);
  out.arsenal = out.root->AddComponent<CanonArsenal>();
  out.turret = child(out.root, "CanonObj", Vector3(0.0f));
  out.turret->transform()->setLocalEulerAngles(Vector3(0.0f, c.yaw, c.tilt));
  // The models stand level at the start tilt; turning the tilt away from it rocks them up or down.
  out.level = child(out.turret, "Level", Vector3(0.0f));
  out.level->transform()->setLocalEulerAngles(Vector3(0.0f, 0.0f, -c.tilt));
  for (const CatapultContent::Model& m : content.models)
    out.arsenal->models.emplace_back(catapult_looks::Model(out.level, m));
  out.ball = catapult_looks::Ball(content.ball);
  const std::shared_ptr<AudioClip> fire = sounds.clip("catapultFire");
  const std::shared_ptr<AudioClip> impact = sounds.clip("catapultImpact");
  for (const CatapultContent::Muzzle& m : content.muzzles)
    out.muzzles.push_back(catapult_looks::Muzzle(m, fire));
  for (const CatapultContent::Blast& b : content.blasts)
    out.arsenal->blasts.emplace_back(catapult_looks::Blast(b, impact, groundY));
  return out;
}

// The drag catapult's state on the catapult: the launch point, the ball and its effects.
void addDragCatapult(const CatapultContent& content, Catapult& catapult) {
  Projectile3D& p = *catapult.root->AddComponent<Projectile3D>();
  catapult.projectile = &p;
  p._FirePoint = child(catapult.level, "FirePoint", content.catapult.firePoint)->transform();
  p.CannonballPreafab = catapult.ball;
  p.yellowExplosion = catapult.muzzles.at(0);
  p.blueExplosion = catapult.muzzles.at(1);
  p.greenExplosion = catapult.muzzles.at(2);
  for (const CatapultContent::Ring& r : content.rings) p.circleType.emplace_back(catapult_looks::Ring(r));
  p._Step = content.line.step;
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
  auto* upgrade = catapult.root->AddComponent<CanonUpgrade>();
  upgrade->levelTable = content.levels;
  upgrade->arsenal = catapult.arsenal;
  upgrade->catapult = catapult.projectile;
  upgrade->swipeCatapult = catapult.swipe;
  upgrade->_particleUpgrade = catapult_looks::UpgradeSparkle(catapult.root);
  // The confirm chime (numbered effect 3).
  auto* chime = catapult.root->AddComponent<AudioSource>(sounds.sfx(3));
  chime->playOnAwake = false;
  upgrade->_clickAudios = chime;
  BuildCatapultUpgradeButton(*upgrade, parts);
}

// The swipe catapult: a control object of its own (shown only during a level, as the marker is) turns
// the model and draws the preview with its drop marker; the launch point sits on the tilting turret, so
// the launch direction follows the tilt, and the ball flies under the physics.
GameObject* addSwipeCatapult(const CatapultContent& content, Catapult& catapult) {
  const CatapultContent::Swipe& s = content.swipe;
  const float tilt = content.catapult.tilt;
  const Vector3 at = math::Euler(Vector3(0.0f, 0.0f, -tilt)) * content.catapult.firePoint;
  Transform* shot = child(catapult.turret, "ShotPoint", at)->transform();
  // The model's front is -x; its up direction leans toward the front by the rise above the horizontal.
  shot->setLocalEulerAngles(Vector3(0.0f, 0.0f, 90.0f - (s.elevation + tilt)));

  auto* body = catapult.ball->GetComponent<Rigidbody>();
  body->isKinematic = false;
  body->useGravity = true;
  // Fast enough at full power to pass through the thin ground between two steps otherwise.
  body->continuousCollision = true;

  GameObject* control = GameObject::Create("CanonSwipe");
  auto* canon = control->AddComponent<CanonController>();
  catapult.swipe = canon;
  canon->CanonObj = catapult.turret->transform();
  canon->ShotPoint = shot;
  canon->Cannonball = catapult.ball;
  canon->yellowExplosion = catapult.muzzles.at(0);
  canon->blueExplosion = catapult.muzzles.at(1);
  canon->greenExplosion = catapult.muzzles.at(2);
  canon->Explosion = catapult.muzzles.at(0);
  canon->PowerRangeMin = s.powerMin;
  canon->PowerRangeMax = s.powerMax;
  canon->rotationSpeed = s.rotationSpeed;
  canon->verRotationSpeed = s.verRotationSpeed;
  canon->RotateRangeMin = s.rotateRangeMin;
  canon->RotateRangeMax = s.rotateRangeMax;

  auto* line = control->AddComponent<LineRenderer>();
  line->width = content.line.width;
  line->color = content.line.colour;
  line->style = LineStyle::Dashed;
  line->dashLength = content.line.dash;
  line->gapLength = content.line.gap;
  auto* preview = control->AddComponent<DrawProjection>();
  preview->lineRenderer = line;
  preview->numPoints = s.points;
  preview->timeBetweenPoints = s.pointSeconds;
  preview->ballRadius = content.ball.radius;
  GameObject* drop = child(control, "DropPoint", Vector3(0.0f));
  Model::AddPart(drop, "Mark", MeshBuilder::Disc(1.0f, 24), Material::Unlit(s.drop), {0, 0.05f, 0});
  preview->dropPoint = drop;
  return control;
}

struct ReloadIndicator {
  Image* fill = nullptr;
  Text* label = nullptr;
};

// The reload ring and its "Ready"/"Reload" label at the bottom right of the HUD.
ReloadIndicator buildReloadIndicator(GameSceneParts& parts) {
  if (parts.hudRoot == nullptr) {
    Debug::LogWarning("catapult: the scene has no HUD; the reload indicator is left out");
    return {};
  }
  UiBuilder ui;
  ui.theme().textOutline = 3.0f;
  UiRect* box =
      ui.group(parts.hudRoot, "CatapultReload", {Anchor::BottomRight, {-20.0f, 170.0f}, {190.0f, 190.0f}});
  const auto circle = UiSprites::Circle(256);
  ui.image(box, "Back", Place::Fill(), circle, Color::Rgb(20, 24, 34, 170));
  Image* fill = ui.image(box, "Timer", Place::Fill(6.0f), circle, Color::Rgb(255, 200, 60));
  fill->fillMethod = FillMethod::Radial360;
  fill->fillAmount = 1.0f;
  ui.image(box, "Hole", Place::Fill(30.0f), circle, Color::Rgb(30, 36, 50, 235));
  Text* label = ui.text(box, Projectile3D::kReady, Place::Fill(30.0f), 40.0f);
  // "Reload" is the longer word: it shrinks to fit the hole rather than wrap.
  label->bestFit = true;
  label->bestFitMinSize = 22.0f;
  return {fill, label};
}

// The catapult the player chose, with its control shown only during a level.
void addChosenControl(const CatapultContent& content, Catapult& catapult, GameSceneParts& parts) {
  GameObject* control = nullptr;
  if (CanonChoice::Saved() == CanonChoice::Control::Swipe) {
    control = addSwipeCatapult(content, catapult);
  } else {
    addDragCatapult(content, catapult);
    control = buildMarker(content, catapult)->gameObject();
  }
  if (parts.menu != nullptr) parts.menu->cannonPointController = control;
}

}  // namespace

void BuildCatapult(GameSceneParts& parts) {
  const CatapultContent content = CatapultContent::Load(AssetDir() / "catapult" / "catapult.json");
  const SoundBank sounds = SoundBank::Load(AssetDir() / "sounds");
  const float groundY = parts.content != nullptr ? parts.content->field.groundY : -0.8f;
  Catapult catapult = buildCatapult(content, sounds, groundY);
  addChosenControl(content, catapult, parts);
  addUpgrade(content, sounds, catapult, parts);
  const ReloadIndicator reload = buildReloadIndicator(parts);
  if (catapult.projectile != nullptr) {
    catapult.projectile->timerImg = reload.fill;
    catapult.projectile->CanonText = reload.label;
  }
  if (catapult.swipe != nullptr) {
    catapult.swipe->timerImg = reload.fill;
    catapult.swipe->CanonText = reload.label;
  }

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
