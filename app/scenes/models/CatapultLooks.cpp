/*
 * Builds the catapult's visible objects from plain shapes and particle bursts, with colours, sizes
 * and options taken from CatapultContent. The machine, the upgrade sparkle and the hint hand are
 * created under a given parent; the target ring, ball, muzzle and blast are made as templates. The
 * models share one set of meshes, and the particle builders start from the same one-shot burst and
 * then change its shape and motion. Blasts and sparkles are left waiting to be played, while a
 * muzzle's particles start on waking.
 */
#include "app/scenes/models/CatapultLooks.h"

#include "app/scenes/models/ModelParts.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "game/catapult/CanonBall.h"
#include "game/catapult/ImpactRing.h"

namespace rp::catapult_looks {

namespace {

using model_parts::part;

// The geometry and the fixed colours that the builders share. The cylinders, cone and rock have a
// radius of 0.5, so a part's scale reads as its full width: 0.84 gives a wheel 0.84 across. The
// disc has a radius of 1, so there the scale is the radius.
struct Meshes {
  std::shared_ptr<Mesh> box = MeshBuilder::Box();
  std::shared_ptr<Mesh> wheel = MeshBuilder::Cylinder(0.5f, 1.0f, 12);
  std::shared_ptr<Mesh> rod = MeshBuilder::Cylinder(0.5f, 1.0f, 8);
  std::shared_ptr<Mesh> cone = MeshBuilder::Cone(0.5f, 1.0f, 6);
  std::shared_ptr<Mesh> rock = MeshBuilder::Icosphere(0.5f, 1);
  std::shared_ptr<Mesh> disc = MeshBuilder::Disc(1.0f, 32);
  std::shared_ptr<Mesh> weight = MeshBuilder::Roughen(*MeshBuilder::Box(), 0.06f, 11);
  std::shared_ptr<Material> stone = Material::Lit(Color::Rgb(128, 126, 122));
  std::shared_ptr<Material> rockGrey = Material::Lit(Color::Rgb(96, 96, 104));
  std::shared_ptr<Material> rope = Material::Lit(Color::Rgb(196, 170, 120));
  std::shared_ptr<Material> skin = Material::Lit(Color::Rgb(250, 236, 222));
  std::shared_ptr<Material> cuff = Material::Lit(Color::Rgb(60, 130, 220));
};

// Blends linearly, alpha included: t = 0 gives a and t = 1 gives b. t is not clamped, so callers
// keep it within 0 to 1.
Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const Meshes& meshes() {
  // Made on the first call and kept, so later models reuse the same meshes instead of building
  // their own.
  static const Meshes m;
  return m;
}

// A wheel standing upright with its axle along z.
void wheel(GameObject* root, const std::shared_ptr<Material>& wood, const std::shared_ptr<Material>& rim,
           const Vector3& at, bool bands) {
  const Meshes& k = meshes();
  // The quarter turn about x lays the cylinder's own y axis along z, so the middle scale is the
  // wheel's thickness.
  part(root, "Wheel", k.wheel, wood, at, {0.84f, 0.14f, 0.84f}, {90, 0, 0});
  part(root, "Hub", k.rod, rim, at, {0.2f, 0.2f, 0.2f}, {90, 0, 0});
  // Wider than the wheel (0.9 against 0.84) but thinner (0.06 against 0.14), so it shows as a
  // raised band around the middle of the tread.
  if (bands) part(root, "Tyre", k.wheel, rim, at, {0.9f, 0.06f, 0.9f}, {90, 0, 0});
}

// The common base of the particle effects: one burst at time zero, no looping and no start on
// waking. Callers set the shape afterwards and may override anything here, as the muzzle does with
// playOnAwake.
ParticleSystem* effect(GameObject* o, int count, ParticleSystem::Range speed, ParticleSystem::Range size,
                       ParticleSystem::Range life, Color colour) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.duration = 0.3f;
  ps->main.looping = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = life;
  ps->main.startSpeed = speed;
  ps->main.startSize = size;
  ps->main.startColor = colour;
  // Leaves room for a second burst while the first is still alive: a count of 60 allows 128
  // particles.
  ps->main.maxParticles = 2 * count + 8;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {{0.0f, count}};
  ps->colorOverLifetime.enabled = true;
  // The keys stay white and only the alpha falls, slowly up to 60% of the life and then to
  // nothing, so the particles don't vanish at once.
  ps->colorOverLifetime.color = {{0.0f, Color::Rgb(255, 255, 255)},
                                 {0.6f, Color::Rgb(255, 255, 255, 200)},
                                 {1.0f, Color::Rgb(255, 255, 255, 0)}};
  return ps;
}

// Pointing up: the shapes emit along their +z.
constexpr float kUp = -90.0f;

// Adds one child for one named part of a blast. The counts grow with the blast's size and drop
// their fraction, so a burst of size 1.5 has 69 particles. Speeds and particle sizes follow the
// size only where a branch multiplies them by it. The child is created before the kind is tested,
// so an unknown kind leaves an object without particles.
void addBlastPart(GameObject* root, const std::string& kind, const CatapultContent::Blast& b) {
  const float s = b.size;
  GameObject* o = GameObject::Create(kind, root->transform());
  if (kind == "burst") {
    auto* ps = effect(o, static_cast<int>(46 * s), {3.0f * s, 7.0f * s}, {0.5f * s, 1.1f * s}, {0.35f, 0.8f},
                      b.colour);
    ps->shape.type = ParticleSystem::ShapeType::Hemisphere;
    ps->shape.radius = 0.3f;
    ps->shape.rotation = Vector3(kUp, 0, 0);
    // Negative gravity makes the particles drift upward.
    ps->main.gravityModifier = -0.15f;
    ps->renderer.additive = true;
    ps->colorOverLifetime.color = {
        {0.0f, Color::Rgb(255, 255, 255)}, {0.5f, b.accent}, {1.0f, b.accent.withAlpha(0.0f)}};
  } else if (kind == "ring") {
    // The narrow speed range keeps the particles close together as they travel, so they read as
    // one ring and not as a filled cloud.
    auto* ps = effect(o, static_cast<int>(64 * s), {8.0f * s, 9.0f * s}, {0.35f * s, 0.5f * s}, {0.3f, 0.4f},
                      b.accent);
    ps->shape.type = ParticleSystem::ShapeType::Cone;
    ps->shape.radius = 0.2f;
    // Almost a right angle from the upward axis, so the cone throws its particles outward along
    // the ground.
    ps->shape.angle = 86.0f;
    ps->shape.emitFromShell = true;
    ps->shape.rotation = Vector3(kUp, 0, 0);
    ps->renderer.additive = true;
  } else if (kind == "sparks") {
    auto* ps = effect(o, static_cast<int>(34 * s), {8.0f * s, 14.0f * s}, {0.12f, 0.2f}, {0.5f, 1.0f},
                      mix(b.colour, Color::Rgb(255, 255, 255), 0.5f));
    ps->shape.type = ParticleSystem::ShapeType::Hemisphere;
    ps->shape.radius = 0.2f;
    ps->shape.rotation = Vector3(kUp, 0, 0);
    // Strong gravity pulls the fast sparks back down in arcs, and the stretched mode below draws
    // them as streaks along their flight.
    ps->main.gravityModifier = 1.6f;
    ps->renderer.mode = ParticleSystem::RenderMode::Stretched;
    ps->renderer.velocityScale = 0.04f;
    ps->renderer.additive = true;
  } else if (kind == "smoke") {
    // The grey is fixed and does not follow the blast's colours. The smoke is also not set to
    // additive blending, which would turn it into a glow.
    auto* ps = effect(o, static_cast<int>(14 * s), {0.8f, 2.2f}, {1.2f * s, 2.4f * s}, {1.4f, 2.6f},
                      Color::Rgb(120, 116, 110, 170));
    ps->shape.type = ParticleSystem::ShapeType::Hemisphere;
    ps->shape.radius = 0.6f;
    ps->shape.rotation = Vector3(kUp, 0, 0);
    ps->main.gravityModifier = -0.05f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = FloatCurve::Linear(0.6f, 1.4f);
  } else if (kind == "slash") {
    // Long along x: the upgrade turns these blasts across the field.
    auto* ps =
        effect(o, static_cast<int>(70 * s), {1.0f, 3.5f}, {0.5f * s, 1.0f * s}, {0.4f, 0.75f}, b.colour);
    ps->shape.type = ParticleSystem::ShapeType::Box;
    // After the turn upward the box's z stands vertical: at size 1 the strip is 5 long, 0.6 across
    // the field and 0.2 high.
    ps->shape.boxSize = Vector3(5.0f * s, 0.6f, 0.2f);
    ps->shape.rotation = Vector3(kUp, 0, 0);
    ps->renderer.additive = true;
    ps->colorOverLifetime.color = {
        {0.0f, Color::Rgb(255, 255, 255)}, {0.5f, b.accent}, {1.0f, b.accent.withAlpha(0.0f)}};
  } else if (kind == "pillar") {
    auto* ps = effect(o, static_cast<int>(40 * s), {6.0f * s, 12.0f * s}, {0.6f * s, 1.0f * s}, {0.45f, 0.8f},
                      b.accent);
    ps->shape.type = ParticleSystem::ShapeType::Cone;
    ps->shape.radius = 0.35f;
    // A few degrees only, so the particles climb as a column; the ring uses the same cone shape
    // opened to 86.
    ps->shape.angle = 6.0f;
    ps->shape.rotation = Vector3(kUp, 0, 0);
    ps->renderer.additive = true;
  }
}

void addGroundRing(GameObject* root, const CatapultContent::Blast& b, float groundY) {
  // The ring's mesh is made once for all blasts, while its material is made per blast because it
  // carries that blast's accent.
  GameObject* o = GameObject::Create("GroundRing", root->transform());
  static const std::shared_ptr<Mesh> ring = MeshBuilder::Ring(0.74f, 1.0f, 48);
  // The accent, lightened: it stands out on the grass and on the road alike.
  o->AddComponent<MeshRenderer>(
      ring, Material::Transparent(mix(b.accent, Color::Rgb(255, 255, 255), 0.3f).withAlpha(0.9f)));
  o->AddComponent<ImpactRing>()->groundY = groundY;
}

// Dry earth thrown low and wide, settling slowly: heavier than the blast's own smoke.
void addDust(GameObject* root, const CatapultContent::Blast& b) {
  GameObject* o = GameObject::Create("Dust", root->transform());
  const float s = b.size;
  auto* ps = effect(o, static_cast<int>(26 * s), {2.5f * s, 4.5f * s}, {0.7f * s, 1.3f * s}, {0.9f, 1.6f},
                    Color::Rgb(164, 138, 102, 200));
  ps->shape.type = ParticleSystem::ShapeType::Cone;
  ps->shape.radius = 0.5f;
  // A wide cone keeps the dust low, and the mild gravity further down brings it back to the
  // ground.
  ps->shape.angle = 80.0f;
  ps->shape.rotation = Vector3(kUp, 0, 0);
  ps->main.gravityModifier = 0.25f;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size = FloatCurve::Linear(0.5f, 1.6f);
}

}  // namespace

GameObject* Model(GameObject* parent, const CatapultContent::Model& m) {
  // Shapes come from the shared set, but the four materials are made anew on each call, since they
  // hold this model's colours.
  const Meshes& k = meshes();
  auto wood = Material::Lit(m.wood);
  auto dark = Material::Lit(m.dark);
  auto trim = Material::Lit(m.trim);
  auto accent = Material::Lit(m.accent);
  GameObject* root = GameObject::Create(m.name.empty() ? "CatapultModel" : m.name, parent->transform());
  // The scale sits on the root, so the measures below are for a model of size 1. The shot flies
  // toward -x, which makes the low x values the front.
  root->transform()->setLocalScale(Vector3(m.size));

  // The carriage: two rails on wheels, joined at both ends.
  for (float z : {-0.6f, 0.6f}) {
    // Each pass builds one side; z is the middle line of its rail and the side's other parts are
    // placed from it.
    part(root, "Rail", k.box, wood, {0, 0.55f, z}, {2.6f, 0.22f, 0.22f});
    // These are the wheels of one side: 6 gives three a side, and any other number gives two.
    const std::vector<float> wheelsAt =
        m.wheels == 6 ? std::vector<float>{-0.95f, 0.0f, 0.95f} : std::vector<float>{-0.85f, 0.85f};
    // At z = 0.79 the wheel clears the rail, whose outer face is at 0.71. Its height of 0.42 is
    // also its radius, so it touches the ground at 0.
    for (float x : wheelsAt) wheel(root, dark, trim, {x, 0.42f, z * 1.32f}, m.bands);
    // The uprights that carry the stop bar.
    part(root, "Upright", k.box, wood, {-0.25f, 1.25f, z * 0.78f}, {0.2f, 1.4f, 0.2f});
    part(root, "Brace", k.box, dark, {0.2f, 1.0f, z * 0.78f}, {0.16f, 1.1f, 0.16f}, {0, 0, -38});
    // A painted shield on each side.
    part(root, "Shield", k.disc, accent, {-0.25f, 1.2f, z * 0.9f}, {0.26f, 1.0f, 0.26f},
         {z > 0 ? 90.0f : -90.0f, 0, 0});
    if (m.bands) {
      // Slightly thicker than the rail (0.27 against 0.22), so the band stands out from the wood
      // instead of lying inside it.
      for (float x : {-0.9f, 0.9f}) part(root, "Band", k.box, trim, {x, 0.55f, z}, {0.08f, 0.27f, 0.27f});
    }
    // The quarter turn about z points the cone's tip toward -x, ahead of the rail's front end at
    // -1.3.
    if (m.spikes) part(root, "Spike", k.cone, trim, {-1.42f, 0.55f, z}, {0.16f, 0.4f, 0.16f}, {0, 0, 90});
  }
  // 1.42 is the 1.2 between the rails' middle lines plus one rail's thickness, so the beams end
  // flush with the outer faces.
  for (float x : {-1.2f, 1.2f}) part(root, "Beam", k.box, dark, {x, 0.55f, 0}, {0.22f, 0.22f, 1.42f});
  // The uprights reach 1.95 and the bar's underside is at 1.86, so the two overlap and leave no
  // gap.
  part(root, "StopBar", k.box, dark, {-0.25f, 1.98f, 0}, {0.24f, 0.24f, 1.8f});
  part(root, "Pad", k.box, k.rope, {-0.14f, 1.98f, 0}, {0.08f, 0.3f, 0.5f});
  part(root, "Axle", k.rod, trim, {0.15f, 0.85f, 0}, {0.22f, 1.4f, 0.22f}, {90, 0, 0});
  // The arm lies back, cocked, its bucket low behind the axle with a ball in it.
  part(root, "Arm", k.box, wood, {1.2f, 1.23f, 0}, {2.4f, 0.16f, 0.16f}, {0, 0, 20});
  if (m.bands) part(root, "ArmBand", k.box, trim, {0.7f, 1.05f, 0}, {0.08f, 0.22f, 0.22f}, {0, 0, 20});
  // The 20-degree tilt carries the far end of the 2.4-long arm to about (2.33, 1.64), just where
  // the bucket sits. A change to the arm's length or tilt must move the bucket and the shot too.
  part(root, "Bucket", k.box, dark, {2.3f, 1.66f, 0}, {0.55f, 0.16f, 0.55f}, {0, 0, 20});
  part(root, "Shot", k.rock, k.rockGrey, {2.3f, 1.86f, 0}, Vector3(0.4f));
  if (m.counterweight) {
    part(root, "Weight", k.weight, k.stone, {-0.28f, 0.92f, 0}, {0.55f, 0.5f, 0.7f});
    part(root, "Chain", k.rod, trim, {-0.05f, 0.95f, 0}, {0.06f, 0.4f, 0.06f}, {0, 0, -30});
  }
  if (m.banner) {
    part(root, "Pole", k.rod, trim, {1.2f, 1.5f, 0.6f}, {0.07f, 1.9f, 0.07f});
    part(root, "Banner", k.box, accent, {1.2f, 2.15f, 0.95f}, {0.04f, 0.55f, 0.7f});
  }
  // A single renderer carries a round shadow wide enough for the whole machine; one for each part
  // would pile up many of them in the same place.
  MeshRenderer* first = root->GetComponentInChildren<MeshRenderer>();
  if (first != nullptr) {
    first->castsBlobShadow = true;
    first->blobShadowRadius = 1.7f;
  }
  return root;
}

GameObject* Ring(const CatapultContent::Ring& ring) {
  GameObject* root = GameObject::CreateTemplate("TargetCircle_" + ring.name);
  auto colour = Material::Unlit(ring.colour);
  // Before "::" the compiler looks only for types and namespaces, so this reaches the engine's
  // Model class and not the function Model above. The lift of 0.05 keeps the ring from flickering
  // against flat ground.
  Model::AddPart(root, "Ring", MeshBuilder::Ring(ring.inner, ring.outer, 48), colour, {0, 0.05f, 0});
  // Sized from the outer radius alone: an outer radius of 2 puts this thin ring between 0.88 and
  // 1.
  Model::AddPart(root, "Inner", MeshBuilder::Ring(0.44f * ring.outer, 0.5f * ring.outer, 32),
                 Material::Transparent(ring.colour.withAlpha(0.7f)), {0, 0.05f, 0});
  return root;
}

GameObject* Ball(const CatapultContent::Ball& ball) {
  GameObject* root = GameObject::CreateTemplate("Cannonball");
  root->AddComponent<SphereCollider>()->radius = ball.radius;
  auto* body = root->AddComponent<Rigidbody>();
  // Kinematic and without gravity, the ball is not moved by forces; its path has to be set by
  // code.
  body->isKinematic = true;
  body->useGravity = false;
  root->AddComponent<CanonBall>()->isBlast = true;
  // The rock's radius is 0.5, so twice the ball's radius as scale matches the collider: a radius
  // of 0.3 gives a scale of 0.6 and a stone of 0.3.
  Model::AddPart(root, "Stone", meshes().rock, Material::Lit(ball.colour), {}, {},
                 Vector3(2.0f * ball.radius));
  return root;
}

// Builds a flash on the root and a smoke puff on a child, both aimed along the shot. The particles
// start on waking, but the sound does not and must be played by the caller.
GameObject* Muzzle(const CatapultContent::Muzzle& muzzle, std::shared_ptr<AudioClip> sound) {
  GameObject* root = GameObject::CreateTemplate("Muzzle_" + muzzle.name);
  auto* audio = root->AddComponent<AudioSource>(std::move(sound));
  audio->playOnAwake = false;
  // Along the shot: forward (−x) and up.
  const Vector3 aim(-30.0f, -90.0f, 0.0f);
  // The configured speed and size are upper limits; particles start at 50% and 60% of them or
  // more.
  auto* flash = effect(root, muzzle.count, {0.5f * muzzle.speed, muzzle.speed},
                       {0.6f * muzzle.size, muzzle.size}, {0.2f, 0.45f}, muzzle.colour);
  flash->main.playOnAwake = true;
  flash->shape.type = ParticleSystem::ShapeType::Cone;
  flash->shape.radius = 0.1f;
  flash->shape.angle = 35.0f;
  flash->shape.rotation = aim;
  flash->renderer.additive = true;
  GameObject* puff = GameObject::Create("Smoke", root->transform());
  // Half as many particles as the flash, rounded down (15 gives 7), but larger, from 1.6 to 3.2
  // times the muzzle's size, and slower and longer-lived, so the smoke stays after the flash is
  // gone.
  auto* smoke =
      effect(puff, muzzle.count / 2, {0.5f, 1.8f}, {0.8f * muzzle.size * 2.0f, 1.6f * muzzle.size * 2.0f},
             {0.8f, 1.4f}, muzzle.smoke.withAlpha(0.7f));
  smoke->main.playOnAwake = true;
  smoke->shape.type = ParticleSystem::ShapeType::Cone;
  smoke->shape.radius = 0.2f;
  smoke->shape.angle = 50.0f;
  smoke->shape.rotation = aim;
  smoke->main.gravityModifier = -0.05f;
  return root;
}

// Puts the sound and the central flash on the root and the remaining effects on children. None of
// it is set to start on waking, so a copy stays silent and dark until it is played.
GameObject* Blast(const CatapultContent::Blast& blast, std::shared_ptr<AudioClip> sound, float groundY) {
  GameObject* root = GameObject::CreateTemplate("Blast");
  auto* audio = root->AddComponent<AudioSource>(std::move(sound));
  audio->playOnAwake = false;
  // The flash at the heart of every blast; the parts below it play with it.
  auto* core = effect(root, 3, {0.0f, 0.2f}, {2.6f * blast.size, 3.2f * blast.size}, {0.16f, 0.24f},
                      mix(blast.colour, Color::Rgb(255, 255, 255), 0.6f));
  core->shape.type = ParticleSystem::ShapeType::Point;
  // Raised half a unit, so the flash is not half buried in the ground.
  core->shape.position = Vector3(0.0f, 0.5f, 0.0f);
  core->renderer.additive = true;
  core->sizeOverLifetime.enabled = true;
  core->sizeOverLifetime.size = FloatCurve::Linear(0.6f, 1.3f);
  // Parts are added as listed, and a kind listed twice is built twice. The ground ring and the
  // dust below come with each blast whatever the list says.
  for (const std::string& kind : blast.parts) addBlastPart(root, kind, blast);
  addGroundRing(root, blast, groundY);
  addDust(root, blast);
  return root;
}

// Returns the particle system and not its object, because the caller has to play it: nothing
// starts by itself, and one play gives a single burst of 60.
ParticleSystem* UpgradeSparkle(GameObject* parent) {
  GameObject* o = GameObject::Create("UpgradeSparkle", parent->transform());
  o->transform()->setLocalPosition(Vector3(0.0f, 0.4f, 0.0f));
  auto* ps = effect(o, 60, {1.5f, 3.5f}, {0.18f, 0.36f}, {0.8f, 1.4f}, Color::Rgb(255, 214, 90));
  ps->shape.type = ParticleSystem::ShapeType::Cone;
  // Wide at the base and nearly upright, so the sparkles rise around the machine instead of from
  // its middle, helped by the negative gravity.
  ps->shape.radius = 1.6f;
  ps->shape.angle = 12.0f;
  ps->shape.rotation = Vector3(kUp, 0, 0);
  ps->main.gravityModifier = -0.2f;
  ps->renderer.additive = true;
  return ps;
}

// Uses two nested objects: the outer one holds the offset above the parent and the Animator, and
// the inner one holds the tilt, the scale and the moving position. The bob can then write plain
// offsets without disturbing where the hand was placed.
GameObject* HintHand(GameObject* parent) {
  const Meshes& k = meshes();
  GameObject* hand = GameObject::Create("HintHand", parent->transform());
  hand->transform()->setLocalPosition(Vector3(0.0f, 1.2f, 0.0f));
  GameObject* shape = GameObject::Create("Hand", hand->transform());
  // Tipped toward the camera (behind the castle, at −x), the finger pointing down at the marker.
  shape->transform()->setLocalEulerAngles(Vector3(0.0f, 0.0f, -25.0f));
  shape->transform()->setLocalScale(Vector3(1.8f));
  // The finger is 0.7 long and centred at 0.35, so it ends at the origin, where the tip sits. Tilt
  // and scale therefore turn and grow the hand about its fingertip.
  part(shape, "Finger", k.rod, k.skin, {0, 0.35f, 0}, {0.16f, 0.7f, 0.16f});
  part(shape, "Tip", k.rock, k.skin, {0, 0.0f, 0}, Vector3(0.17f));
  part(shape, "Palm", k.box, k.skin, {0.05f, 0.9f, 0}, {0.42f, 0.5f, 0.5f});
  part(shape, "Thumb", k.rod, k.skin, {0.0f, 0.85f, 0.32f}, {0.13f, 0.4f, 0.13f}, {40, 0, 0});
  part(shape, "Cuff", k.box, k.cuff, {0.05f, 1.25f, 0}, {0.5f, 0.22f, 0.58f});
  // The track finds its target by the name "Hand", so the inner object must keep that name. The
  // last key repeats the first, which lets the bob start over without a jump.
  auto controller = AnimatorController::Builder()
                        .state("bob", 1.0f, true)
                        .track("Hand", AnimationTrack::position({{0.0f, Vector3(0.0f)},
                                                                 {0.5f, Vector3(0.0f, 0.45f, 0.0f)},
                                                                 {1.0f, Vector3(0.0f)}}))
                        .build();
  hand->AddComponent<Animator>(controller);
  return hand;
}

}  // namespace rp::catapult_looks
