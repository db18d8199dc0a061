/*
 * Puts together the three towers and the empty-site marker from scaled primitive meshes hung under
 * a site's transform. Each call builds a new object tree, while the meshes and materials come from
 * one kit held by the TowerModels object. The towers start from root(), which enlarges them and
 * switches them off, so the caller has to activate the returned model; the marker skips that
 * helper. Two of the builders also return the inner object the game needs later: the point where
 * arrows start and the animator of the coin.
 */
#include "app/scenes/models/TowerModels.h"

#include <cmath>

#include "app/scenes/models/ModelParts.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace rp {

// The meshes and materials every site shares. The towers face the camera (−x) with their emblems.
struct TowerModels::Kit {
  // Round meshes other than the ring have radius 0.5, and cylinders and cones have height 1, so a
  // part's scale reads as its real size: a post scaled {0.28, 3.2, 0.28} is 0.28 thick and 3.2
  // tall.
  std::shared_ptr<Mesh> box = MeshBuilder::Box();
  std::shared_ptr<Mesh> post = MeshBuilder::Cylinder(0.5f, 1.0f, 6);
  std::shared_ptr<Mesh> drum = MeshBuilder::TaperedCylinder(0.5f, 0.42f, 1.0f, 8);
  std::shared_ptr<Mesh> disc = MeshBuilder::Cylinder(0.5f, 1.0f, 12);
  std::shared_ptr<Mesh> spire = MeshBuilder::Cone(0.5f, 1.0f, 8);
  std::shared_ptr<Mesh> pyramid = MeshBuilder::Cone(0.5f, 1.0f, 4);
  std::shared_ptr<Mesh> orb = MeshBuilder::Icosphere(0.5f, 1);
  std::shared_ptr<Mesh> roof = MeshBuilder::Roof();
  // The outer radius here is 1, not 0.5, so the marker's scale of 1.5 gives a ring 3 units across,
  // with its inner edge at 0.78 * 1.5 = 1.17.
  std::shared_ptr<Mesh> ring = MeshBuilder::Ring(0.78f, 1.0f, 32);
  std::shared_ptr<Mesh> coin = MeshBuilder::Cylinder(0.5f, 1.0f, 10);
  std::shared_ptr<Mesh> arc = MeshBuilder::Torus(0.5f, 0.06f, 16, 5);

  std::shared_ptr<Material> marble = Material::Lit(Color::Rgb(238, 240, 236));
  std::shared_ptr<Material> marbleShade = Material::Lit(Color::Rgb(204, 210, 206));
  std::shared_ptr<Material> leaf = Material::Lit(Color::Rgb(60, 178, 92));
  std::shared_ptr<Material> glowGreen = Material::Unlit(Color::Rgb(120, 255, 150));
  std::shared_ptr<Material> timber = Material::Lit(Color::Rgb(140, 94, 54));
  std::shared_ptr<Material> darkTimber = Material::Lit(Color::Rgb(90, 60, 38));
  std::shared_ptr<Material> banner = Material::Lit(Color::Rgb(44, 110, 220));
  std::shared_ptr<Material> rope = Material::Lit(Color::Rgb(236, 228, 204));
  std::shared_ptr<Material> iron = Material::Lit(Color::Rgb(96, 100, 112));
  std::shared_ptr<Material> stone = Material::Lit(Color::Rgb(170, 160, 146));
  std::shared_ptr<Material> stoneDark = Material::Lit(Color::Rgb(132, 124, 112));
  std::shared_ptr<Material> gold = Material::Lit(Color::Rgb(246, 200, 52));
  std::shared_ptr<Material> glowGold = Material::Unlit(Color::Rgb(255, 226, 110));
  std::shared_ptr<Material> chest = Material::Lit(Color::Rgb(150, 84, 40));
  std::shared_ptr<Material> markerGold = Material::Unlit(Color::Rgb(255, 214, 80));
};

namespace {

using model_parts::part;
using model_parts::pivot;

using Kit = TowerModels::Kit;

// Towers stand a good head over the defenders.
constexpr float kScale = 1.2f;

// The scale sits on the root, so it enlarges positions and sizes together and the builders can
// work in unscaled units: the shrine's orb at height 5.15 ends up at 6.18.
GameObject* root(Transform* site, const char* name) {
  GameObject* o = pivot(site, name, Vector3(0.0f));
  o->transform()->setLocalScale(Vector3(kScale));
  o->SetActive(false);  // shown when its kind is built
  return o;
}

// Four battlements round a square top of `half` half-width at height `y`.
void battlements(const Kit& k, GameObject* parent, float y, float half, const std::shared_ptr<Material>& m) {
  // The angles 0, 90, 180 and 270 put the merlons at the middle of the sides, not on the corners:
  // with `half` 0.9 the first stands at x 0.9, z 0 and the second at x 0, z 0.9.
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * 90.0f * math::kDeg2Rad;
    part(parent, "Merlon", k.box, m, {std::cos(a) * half, y, std::sin(a) * half}, {0.5f, 0.45f, 0.5f});
  }
}

std::shared_ptr<const AnimatorController> CoinAnimations() {
  static const auto controller =
      AnimatorController::Builder()
          .trigger("in")
          .state("rest", 1.0f, true)
          .track("", AnimationTrack::scale({{0.0f, Vector3(0.0f)}, {1.0f, Vector3(0.0f)}}))
          .onTrigger("in", "pop")
          .state("pop", 0.9f)
          .track("", AnimationTrack::position({{0.0f, Vector3(0.0f, 0.0f, 0.0f)},
                                               {0.5f, Vector3(0.0f, 1.6f, 0.0f)},
                                               {1.0f, Vector3(0.0f, 2.2f, 0.0f)}}))
          .track("", AnimationTrack::scale({{0.0f, Vector3(0.3f)},
                                            {0.3f, Vector3(1.2f)},
                                            {0.8f, Vector3(1.0f)},
                                            {1.0f, Vector3(0.0f)}}))
          .atEnd("rest")
          .build();
  return controller;
}

}  // namespace

// The header only forward-declares Kit; that works because the shared pointer takes its deleter
// here, where the type is complete.
TowerModels::TowerModels() : kit_(std::make_shared<Kit>()) {}

// Parts are placed by their centres and stacked from the ground: base 0 to 0.4, body 0.4 to 3.2,
// roof 3.35 to 4.85, then the orb from 4.85. Changing one height means moving everything above it.
GameObject* TowerModels::healingShrine(Transform* site) {
  const Kit& k = *kit_;
  GameObject* m = root(site, "HealingShrine");
  part(m, "Base", k.box, k.marbleShade, {0.0f, 0.2f, 0.0f}, {2.6f, 0.4f, 2.6f});
  part(m, "Steps", k.box, k.marble, {-1.35f, 0.12f, 0.0f}, {0.5f, 0.24f, 1.4f});
  part(m, "Body", k.drum, k.marble, {0.0f, 1.8f, 0.0f}, {1.9f, 2.8f, 1.9f})->castsBlobShadow = true;
  for (int i = 0; i < 4; ++i) {
    // The 45 degree offset moves the pillars to the corners, at about 0.74 on x and z, leaving the
    // −x front free for the door and cross.
    const float a = (45.0f + static_cast<float>(i) * 90.0f) * math::kDeg2Rad;
    part(m, "Pillar", k.post, k.marble, {std::cos(a) * 1.05f, 1.6f, std::sin(a) * 1.05f},
         {0.32f, 2.6f, 0.32f});
  }
  part(m, "Cornice", k.disc, k.marbleShade, {0.0f, 3.3f, 0.0f}, {2.4f, 0.25f, 2.4f});
  part(m, "Roof", k.spire, k.leaf, {0.0f, 4.1f, 0.0f}, {2.5f, 1.5f, 2.5f});
  part(m, "Orb", k.orb, k.glowGreen, {0.0f, 5.15f, 0.0f}, Vector3(0.6f));
  // The cross faces the castle and shows from above.
  part(m, "CrossUp", k.box, k.leaf, {-0.97f, 1.9f, 0.0f}, {0.12f, 1.1f, 0.34f});
  // Same centre as the upright with the y and z sizes swapped. At x -0.97 both bars stand just
  // outside the body, whose radius is at most 0.95.
  part(m, "CrossAcross", k.box, k.leaf, {-0.97f, 1.9f, 0.0f}, {0.12f, 0.34f, 1.1f});
  part(m, "Door", k.box, k.glowGreen, {-0.9f, 0.85f, 0.0f}, {0.1f, 0.7f, 0.5f});
  return m;
}

TowerModels::ArrowTower TowerModels::arrowTower(Transform* site) {
  const Kit& k = *kit_;
  ArrowTower out;
  GameObject* m = root(site, "ArrowTower");
  out.model = m;
  for (int i = 0; i < 4; ++i) {
    const float a = (45.0f + static_cast<float>(i) * 90.0f) * math::kDeg2Rad;
    // One leg alone casts the blob shadow, so the tower does not get four. The legs reach from 0
    // to 3.2 and end 0.05 inside the platform, which hides the joint.
    part(m, "Leg", k.post, k.timber, {std::cos(a) * 0.95f, 1.6f, std::sin(a) * 0.95f}, {0.28f, 3.2f, 0.28f})
        ->castsBlobShadow = i == 0;
  }
  part(m, "BraceA", k.box, k.darkTimber, {0.0f, 1.5f, 0.0f}, {0.16f, 0.16f, 2.3f}, {45.0f, 0.0f, 0.0f});
  part(m, "BraceB", k.box, k.darkTimber, {0.0f, 1.5f, 0.0f}, {2.3f, 0.16f, 0.16f}, {0.0f, 0.0f, 45.0f});
  part(m, "Platform", k.box, k.darkTimber, {0.0f, 3.25f, 0.0f}, {2.4f, 0.2f, 2.4f});
  for (int i = 0; i < 4; ++i) {
    const float a = static_cast<float>(i) * 90.0f * math::kDeg2Rad;
    // |sin| and |cos| swap the long side: at 0 degrees the rail is 0.15 by 2.35 and runs along z,
    // at 90 degrees it runs along x. Without the absolute value the sine of 270 degrees would give
    // a size of -2.05.
    part(m, "Rail", k.box, k.timber, {std::cos(a) * 1.1f, 3.6f, std::sin(a) * 1.1f},
         {std::abs(std::sin(a)) * 2.2f + 0.15f, 0.5f, std::abs(std::cos(a)) * 2.2f + 0.15f});
  }
  part(m, "Roof", k.pyramid, k.banner, {0.0f, 4.7f, 0.0f}, {2.6f, 1.1f, 2.6f}, {0.0f, 45.0f, 0.0f});
  // Both posts stand on the −x side, so nothing blocks the bow, which points to +x.
  for (int i = 0; i < 2; ++i)
    part(m, "RoofPost", k.post, k.timber, {-0.9f, 4.05f, i == 0 ? -0.9f : 0.9f}, {0.14f, 0.9f, 0.14f});
  // The great bow on the platform, drawn toward the field.
  GameObject* bow = pivot(m->transform(), "GreatBow", {0.35f, 3.75f, 0.0f});
  part(bow, "Stock", k.box, k.darkTimber, {0.0f, 0.0f, 0.0f}, {1.6f, 0.18f, 0.22f});
  part(bow, "Limbs", k.arc, k.timber, {0.55f, 0.0f, 0.0f}, {0.8f, 1.8f, 1.8f}, {0.0f, 0.0f, 90.0f});
  part(bow, "String", k.box, k.rope, {0.3f, 0.0f, 0.0f}, {0.03f, 0.03f, 1.55f});
  part(bow, "Bolt", k.box, k.iron, {0.6f, 0.1f, 0.0f}, {1.3f, 0.06f, 0.06f});
  // The bolt's tip is at 0.6 + 0.65 = 1.25 along the bow, so arrows start just ahead of it. As a
  // child of the bow the point follows if the bow is moved or turned.
  out.release = pivot(bow->transform(), "Release", {1.3f, 0.1f, 0.0f})->transform();
  part(m, "Flag", k.box, k.banner, {-1.2f, 4.2f, 0.0f}, {0.06f, 0.55f, 0.8f});
  return out;
}

TowerModels::GoldTower TowerModels::goldTower(Transform* site) {
  const Kit& k = *kit_;
  GoldTower out;
  GameObject* m = root(site, "GoldTower");
  out.model = m;
  part(m, "Base", k.box, k.stoneDark, {0.0f, 0.25f, 0.0f}, {2.4f, 0.5f, 2.4f});
  part(m, "Body", k.box, k.stone, {0.0f, 1.75f, 0.0f}, {1.9f, 2.6f, 1.9f})->castsBlobShadow = true;
  // Slightly wider than the body, 1.96 against 1.9, so its faces stand 0.03 proud and do not
  // flicker against the wall.
  part(m, "Band", k.box, k.gold, {0.0f, 2.2f, 0.0f}, {1.96f, 0.18f, 1.96f});
  part(m, "Top", k.box, k.stoneDark, {0.0f, 3.15f, 0.0f}, {2.3f, 0.25f, 2.3f});
  // The top slab ends at 3.275, and merlons 0.45 tall centred at 3.5 start exactly there.
  battlements(k, m, 3.5f, 0.9f, k.gold);
  part(m, "Door", k.box, k.chest, {-0.96f, 0.95f, 0.0f}, {0.08f, 0.9f, 0.6f});
  // A cylinder's axis runs along y; the quarter turn about z points its flat face at the camera.
  part(m, "CoinSign", k.coin, k.gold, {-0.99f, 2.65f, 0.0f}, {0.6f, 0.06f, 0.6f}, {0.0f, 0.0f, 90.0f});
  // The open chest of gold on top.
  GameObject* chest = pivot(m->transform(), "Chest", {0.0f, 3.3f, 0.0f});
  part(chest, "Box", k.box, k.chest, {0.0f, 0.5f, 0.0f}, {1.5f, 0.9f, 1.8f});
  part(chest, "Bands", k.box, k.gold, {0.0f, 0.5f, 0.0f}, {1.54f, 0.92f, 0.18f});
  part(chest, "Rim", k.box, k.gold, {0.0f, 0.96f, 0.0f}, {1.56f, 0.1f, 1.86f});
  part(chest, "Lid", k.box, k.chest, {0.85f, 1.45f, 0.0f}, {0.16f, 0.95f, 1.8f}, {0.0f, 0.0f, -18.0f});
  part(chest, "Gold", k.orb, k.glowGold, {0.0f, 1.05f, 0.0f}, {1.35f, 0.65f, 1.65f});
  // The coins step along x from -0.45 to 0.45, alternate between z -0.35 and 0.35, and tilt 25
  // degrees more each time, so the pile looks loose.
  for (int i = 0; i < 4; ++i)
    part(chest, "Coin", k.coin, k.gold,
         {-0.45f + 0.3f * static_cast<float>(i), 1.38f, 0.35f * static_cast<float>(i % 2 ? 1 : -1)},
         {0.42f, 0.06f, 0.42f}, {25.0f * static_cast<float>(i), 0.0f, 20.0f});
  GameObject* coin = pivot(chest->transform(), "PaidCoin", {0.0f, 1.2f, 0.0f});
  part(coin, "Face", k.coin, k.glowGold, {}, {0.6f, 0.08f, 0.6f}, {0.0f, 0.0f, 90.0f});
  // The caller fires "in" on this animator for each payment.
  out.coin = coin->AddComponent<Animator>(CoinAnimations());
  return out;
}

// Uses pivot() directly, so the marker keeps its unscaled size and is not switched off here as the
// towers are.
GameObject* TowerModels::siteMarker(Transform* site) {
  const Kit& k = *kit_;
  GameObject* m = pivot(site, "SiteMarker", Vector3(0.0f));
  // Raised 0.06 off the ground so the flat ring does not flicker against it.
  part(m, "Ring", k.ring, k.markerGold, {0.0f, 0.06f, 0.0f}, {1.5f, 1.0f, 1.5f});
  for (int i = 0; i < 4; ++i) {
    const float a = (45.0f + static_cast<float>(i) * 90.0f) * math::kDeg2Rad;
    part(m, "Stake", k.post, k.timber, {std::cos(a) * 1.2f, 0.35f, std::sin(a) * 1.2f}, {0.14f, 0.7f, 0.14f});
  }
  GameObject* sparkle = GameObject::Create("Sparkle", m->transform());
  auto* ps = sparkle->AddComponent<ParticleSystem>();
  ps->main.startLifetime = {0.8f, 1.4f};
  ps->main.startSpeed = {0.6f, 1.4f};
  ps->main.startSize = {0.1f, 0.22f};
  ps->main.startColor = Color::Rgb(255, 222, 110);
  ps->main.gravityModifier = -0.05f;
  // At 14 a second, living 1.4 at most, about 20 sparkles exist at once, so the cap is not
  // reached. Raising the rate or lifetime needs a check against it.
  ps->main.maxParticles = 40;
  ps->emission.rateOverTime = 14.0f;
  ps->shape.type = ParticleSystem::ShapeType::Cone;
  ps->shape.angle = 8.0f;
  ps->shape.radius = 1.3f;
  ps->shape.rotation = {-90.0f, 0.0f, 0.0f};
  ps->colorOverLifetime.enabled = true;
  // Only alpha changes, from 1 to 0, so sparkles fade out rather than vanish.
  ps->colorOverLifetime.color = {{0.0f, Color{1, 1, 1, 1}}, {1.0f, Color{1, 1, 1, 0}}};
  ps->renderer.additive = true;
  return m;
}

}  // namespace rp
