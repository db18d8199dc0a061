/*
 * Builds the defenders' figures, weapons, projectiles and effects from a small set of primitive
 * meshes and flat materials. One Kit is made with each DefenderModels and lent to its builders,
 * which call frame() for the common body and then hang class-specific headgear and weapons on the
 * returned joints. The Figure handed back gives the caller the joints, renderers and weapon
 * objects it needs to drive the unit. The Animator controllers find their joints by name, so the
 * names given to pivots here and the track names at the end must stay the same.
 */
#include "app/scenes/models/DefenderModels.h"

#include <string>

#include "app/scenes/models/ModelParts.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/defenders/DamageProjectile.h"

namespace rp {

// Meshes and materials shared by every defender, so that each kind of part is one instanced batch.
struct DefenderModels::Kit {
  // The primitives are one unit across (radius 0.5, height 1), so the scale given to part() reads
  // directly as the finished size: a limb scaled {0.2, 0.88, 0.2} is 0.2 wide and 0.88 tall. A
  // mesh of another base size would need every use of it rescaled.
  std::shared_ptr<Mesh> box = MeshBuilder::Box();
  std::shared_ptr<Mesh> torso = MeshBuilder::TaperedCylinder(0.5f, 0.42f, 1.0f, 8);
  // The chest and the cape down the back in one mesh: the equipment's colour shows from the castle too.
  std::shared_ptr<Mesh> chestAndCape = MeshBuilder::Combine(
      {{MeshBuilder::TaperedCylinder(0.5f, 0.42f, 1.0f, 8), MeshBuilder::Place({0.0f, 0.0f, 0.0f})},
       {MeshBuilder::Box(),
        MeshBuilder::Place({0.0f, -0.3f, -0.62f}, {-6.0f, 0.0f, 0.0f}, {1.1f, 1.55f, 0.1f})}});
  std::shared_ptr<Mesh> limb = MeshBuilder::Cylinder(0.5f, 1.0f, 6);
  std::shared_ptr<Mesh> shaft = MeshBuilder::Cylinder(0.5f, 1.0f, 5);
  std::shared_ptr<Mesh> ball = MeshBuilder::Icosphere(0.5f, 1);
  std::shared_ptr<Mesh> dome = MeshBuilder::Sphere(0.5f, 8, 4);
  std::shared_ptr<Mesh> cone = MeshBuilder::Cone(0.5f, 1.0f, 8);
  std::shared_ptr<Mesh> tip = MeshBuilder::Cone(0.5f, 1.0f, 4);
  std::shared_ptr<Mesh> disc = MeshBuilder::Cylinder(0.5f, 1.0f, 12);
  std::shared_ptr<Mesh> wedge = MeshBuilder::Wedge();

  std::shared_ptr<Material> skin = Material::Lit(Color::Rgb(238, 196, 156));
  std::shared_ptr<Material> steel = Material::Lit(Color::Rgb(206, 214, 224));
  std::shared_ptr<Material> iron = Material::Lit(Color::Rgb(96, 100, 112));
  std::shared_ptr<Material> wood = Material::Lit(Color::Rgb(128, 86, 50));
  std::shared_ptr<Material> darkWood = Material::Lit(Color::Rgb(84, 56, 36));
  std::shared_ptr<Material> leather = Material::Lit(Color::Rgb(104, 70, 44));
  std::shared_ptr<Material> trousers = Material::Lit(Color::Rgb(58, 62, 84));
  std::shared_ptr<Material> boots = Material::Lit(Color::Rgb(52, 40, 32));
  std::shared_ptr<Material> gold = Material::Lit(Color::Rgb(240, 194, 56));
  std::shared_ptr<Material> blueSteel = Material::Lit(Color::Rgb(120, 170, 236));
  std::shared_ptr<Material> crimson = Material::Lit(Color::Rgb(176, 34, 40));
  std::shared_ptr<Material> royal = Material::Lit(Color::Rgb(70, 52, 150));
  // Ember and glowGold are unlit, so they keep their full colour on the shaded side and read as
  // glowing; the other materials here take the scene's light.
  std::shared_ptr<Material> ember = Material::Unlit(Color::Rgb(255, 120, 30));
  std::shared_ptr<Material> glowGold = Material::Unlit(Color::Rgb(255, 226, 110));
  std::shared_ptr<Material> feather = Material::Lit(Color::Rgb(240, 240, 232));
  std::shared_ptr<Material> greenFeather = Material::Lit(Color::Rgb(80, 190, 90));
  std::shared_ptr<Material> hood = Material::Lit(Color::Rgb(52, 96, 52));
  std::shared_ptr<Material> plume = Material::Lit(Color::Rgb(40, 110, 220));

  // A material by its name in the content; iron, with a warning, for a name it does not have.
  const std::shared_ptr<Material>& named(const std::string& name) const {
    // The table holds member pointers rather than materials, so the one static copy serves every
    // Kit. Only the names listed can be used from content: "trousers" and "boots" are materials of
    // the Kit but are not listed, so asking for them gives iron. A new material needs a field
    // above and an entry here.
    static const std::pair<const char*, std::shared_ptr<Material> Kit::*> kNames[] = {
        {"skin", &Kit::skin},         {"steel", &Kit::steel},
        {"iron", &Kit::iron},         {"wood", &Kit::wood},
        {"darkWood", &Kit::darkWood}, {"leather", &Kit::leather},
        {"gold", &Kit::gold},         {"blueSteel", &Kit::blueSteel},
        {"crimson", &Kit::crimson},   {"royal", &Kit::royal},
        {"ember", &Kit::ember},       {"glowGold", &Kit::glowGold},
        {"feather", &Kit::feather},   {"greenFeather", &Kit::greenFeather},
        {"hood", &Kit::hood},         {"plume", &Kit::plume},
    };
    // The match is exact and case-sensitive. The returned reference points into this Kit and is
    // good only while the Kit lives; copy the shared_ptr to keep the material longer.
    for (const auto& [n, member] : kNames)
      if (name == n) return this->*member;
    // Nothing remembers a name already reported, so the warning comes on each failed lookup. A
    // wrong arrow fletching, for example, is looked up twice and warns twice per template.
    Debug::LogWarning("defenders: there is no material '" + name + "'; iron stands in");
    return iron;
  }
};

namespace {

using model_parts::part;
using model_parts::pivot;

using Kit = DefenderModels::Kit;

// The figure every defender shares, facing +z: legs, a body with the equipment's chest, head, arms and
// hands. Parts the animations move: "Body", "Head", "ArmL", "ArmR", "LegL", "LegR".
struct Frame {
  GameObject* root = nullptr;
  GameObject* body = nullptr;
  GameObject* head = nullptr;
  GameObject* armL = nullptr;
  GameObject* armR = nullptr;
  GameObject* handL = nullptr;
  GameObject* handR = nullptr;
  // The renderer of the chest and cape alone. Changing its material later recolours neither the
  // sleeves nor the headgear, even where they were built with the same material.
  MeshRenderer* chest = nullptr;
  Transform* headPoint = nullptr;
};

// The lengths below are in model units, before the root's scale is applied. The head joint is at
// 0.88 + 0.66 = 1.54, which becomes about 2.16 in the unit's space.
constexpr float kScale = 1.4f;
constexpr float kHip = 0.88f;
constexpr float kTorso = 0.66f;
constexpr float kArm = 0.62f;

// Creates a new "Model" child on every call, so calling it twice for one unit gives two bodies.
// The two rest angles set how the class holds its arms, and with them the direction of whatever is
// later put in the hands.
Frame frame(const Kit& k, GameObject* unit, const std::shared_ptr<Material>& chest,
            const std::shared_ptr<Material>& sleeves, const Vector3& armLRest, const Vector3& armRRest) {
  Frame f;
  f.root = GameObject::Create("Model", unit->transform());
  f.root->transform()->setLocalScale(Vector3(kScale));
  for (const auto& [name, side] : {std::pair{"LegL", -1.0f}, std::pair{"LegR", 1.0f}}) {
    // The joint sits at the hip and the leg hangs below it, so turning the joint swings the leg
    // from the top. The leg reaches down exactly kHip, which puts the foot at the root's y = 0; a
    // change to kHip moves leg, boot and body together.
    GameObject* leg = pivot(f.root->transform(), name, {side * 0.14f, kHip, 0.0f});
    part(leg, "Leg", k.limb, k.trousers, {0.0f, -kHip * 0.5f, 0.0f}, {0.2f, kHip, 0.2f});
    part(leg, "Boot", k.box, k.boots, {0.0f, -kHip + 0.07f, 0.05f}, {0.22f, 0.16f, 0.32f});
  }
  // The body joint is at the hip, and the head and arms are its children, so a lean of "Body"
  // carries them along while the legs stay planted.
  f.body = pivot(f.root->transform(), "Body", {0.0f, kHip, 0.0f});
  // The cape is part of this mesh and takes the chest's scale: its 1.55 height becomes about 1.02,
  // and its offset of -0.62 lands about 0.26 behind the spine. Resizing the chest therefore
  // resizes the cape as well.
  f.chest = part(f.body, "Chest", k.chestAndCape, chest, {0.0f, kTorso * 0.5f, 0.0f}, {0.58f, kTorso, 0.42f});
  // Only the chest casts the blob shadow, which gives the figure one round shadow instead of one
  // for each part.
  f.chest->castsBlobShadow = true;
  f.chest->blobShadowRadius = 0.45f;
  part(f.body, "Belt", k.disc, k.leather, {0.0f, 0.06f, 0.0f}, {0.6f, 0.09f, 0.45f});
  part(f.body, "Buckle", k.box, k.gold, {0.0f, 0.06f, 0.22f}, {0.1f, 0.08f, 0.03f});
  f.head = pivot(f.body->transform(), "Head", {0.0f, kTorso, 0.0f});
  part(f.head, "Face", k.ball, k.skin, {0.0f, 0.2f, 0.0f}, Vector3(0.38f));
  part(f.head, "EyeL", k.box, k.boots, {-0.07f, 0.23f, 0.18f}, {0.05f, 0.06f, 0.03f});
  part(f.head, "EyeR", k.box, k.boots, {0.07f, 0.23f, 0.18f}, {0.05f, 0.06f, 0.03f});
  // An empty marker 0.5 above the neck, clear of the face, whose top is at 0.2 + 0.19 = 0.39. As a
  // child of the head it follows the head's turns.
  f.headPoint = pivot(f.head->transform(), "HeadPoint", {0.0f, 0.5f, 0.0f})->transform();
  for (const auto& [name, side] : {std::pair{"ArmL", -1.0f}, std::pair{"ArmR", 1.0f}}) {
    // Shoulders sit at nine tenths of the torso's height. Negative angles about x swing the
    // hanging arm forward: -85 holds it almost level in front, while -20 only lifts it a little.
    GameObject* arm =
        pivot(f.body->transform(), name, {side * 0.37f, kTorso * 0.9f, 0.0f}, side < 0 ? armLRest : armRRest);
    part(arm, "Shoulder", k.ball, sleeves, {0.0f, -0.04f, 0.0f}, Vector3(0.22f));
    part(arm, "Arm", k.limb, sleeves, {0.0f, -kArm * 0.5f, 0.0f}, {0.15f, kArm, 0.15f});
    // The hand joint is unscaled and separate from the fist, so weapons hung on it keep their own
    // proportions and are not squashed by the fist's 0.17 scale.
    GameObject* hand = pivot(arm->transform(), "Hand", {0.0f, -kArm, 0.04f});
    part(hand, "Fist", k.ball, k.skin, {}, Vector3(0.17f));
    (side < 0 ? f.armL : f.armR) = arm;
    (side < 0 ? f.handL : f.handR) = hand;
  }
  return f;
}

// Weapons stand up out of the fist and lean forward, so that they show against the field.
GameObject* grip(GameObject* hand, const char* name, float lean = 40.0f) {
  // The lean adds to the arm's own angle. With the swordsman's right arm resting at -25, a lean of
  // 40 leaves the weapon tilted about 15 degrees forward of upright.
  GameObject* g = pivot(hand->transform(), name, Vector3(0.0f), {lean, 0.0f, 0.0f});
  return g;
}

// Everything is measured from the grip at y = 0, and only the blade varies with `length`. It
// starts at 0.19, the top of the guard (0.16 + 0.03), and the point starts where it ends. A length
// of 0.5 gives a blade from 0.19 to 0.69 and a point up to 0.81.
GameObject* sword(const Kit& k, GameObject* hand, const char* name, const std::shared_ptr<Material>& blade,
                  float length, float width, const std::shared_ptr<Material>& guard) {
  GameObject* g = grip(hand, name);
  part(g, "Hilt", k.box, k.leather, {0.0f, 0.05f, 0.0f}, {0.06f, 0.2f, 0.06f});
  part(g, "Pommel", k.ball, guard, {0.0f, -0.06f, 0.0f}, Vector3(0.08f));
  part(g, "Guard", k.box, guard, {0.0f, 0.16f, 0.0f}, {0.32f, 0.06f, 0.08f});
  part(g, "Blade", k.box, blade, {0.0f, 0.19f + length * 0.5f, 0.0f}, {width, length, 0.035f});
  part(g, "Point", k.tip, blade, {0.0f, 0.19f + length + 0.06f, 0.0f}, {width * 0.8f, 0.12f, 0.035f},
       {0.0f, 45.0f, 0.0f});
  return g;
}

GameObject* shield(const Kit& k, GameObject* hand, const char* name, const std::shared_ptr<Material>& face,
                   const std::shared_ptr<Material>& rim, float size, bool round) {
  // The shield's face looks along the hand's x axis, with -x as the outer side for the left hand.
  // Its front details are therefore shifted toward -x; in the right hand they would end up against
  // the body.
  GameObject* g = pivot(hand->transform(), name, {-0.06f, 0.05f, 0.1f});
  if (round) {
    // The disc's axis is y, so the quarter turn about z stands it on edge facing sideways. Its
    // thickness is the middle number of the scale because the scale applies before the turn.
    part(g, "Face", k.disc, face, {}, {size, 0.06f, size}, {0.0f, 0.0f, 90.0f});
    part(g, "Boss", k.dome, rim, {-0.05f, 0.0f, 0.0f}, Vector3(size * 0.3f), {0.0f, 0.0f, 90.0f});
  } else {
    part(g, "Face", k.box, face, {}, {0.06f, size * 1.3f, size});
    // The band and stripe are slightly thicker than the face and moved out by 0.02, so they stand
    // 0.025 proud of the outer side and stay buried on the inner. Equal thickness at the same
    // place would make the surfaces flicker.
    part(g, "Band", k.box, rim, {-0.02f, 0.0f, 0.0f}, {0.07f, size * 0.2f, size * 1.02f});
    part(g, "Stripe", k.box, rim, {-0.02f, 0.0f, 0.0f}, {0.07f, size * 1.32f, size * 0.2f});
  }
  return g;
}

// The nine weapon models of the sword row, in the order the equipment levels show them.
std::vector<GameObject*> swordArsenal(const Kit& k, GameObject* handR, GameObject* handL) {
  // A weapon's position in this list is its identity for the caller, so a new one put in the
  // middle shifts all those after it. Counting from 0, entries 6 and 8 are shields in the left
  // hand, and the rest are held in the right.
  std::vector<GameObject*> w;
  w.push_back(sword(k, handR, "ShortSword", k.iron, 0.5f, 0.09f, k.darkWood));
  w.push_back(sword(k, handR, "LongSword", k.steel, 0.8f, 0.09f, k.iron));
  {
    GameObject* g = grip(handR, "BattleAxe");
    part(g, "Haft", k.shaft, k.wood, {0.0f, 0.38f, 0.0f}, {0.07f, 0.95f, 0.07f});
    part(g, "Head", k.wedge, k.steel, {0.0f, 0.76f, 0.14f}, {0.05f, 0.3f, 0.3f}, {0.0f, 180.0f, 0.0f});
    part(g, "Spike", k.tip, k.iron, {0.0f, 0.9f, 0.0f}, {0.06f, 0.14f, 0.06f});
    w.push_back(g);
  }
  {
    GameObject* g = grip(handR, "Mace");
    part(g, "Handle", k.shaft, k.leather, {0.0f, 0.3f, 0.0f}, {0.06f, 0.7f, 0.06f});
    part(g, "Head", k.ball, k.iron, {0.0f, 0.7f, 0.0f}, Vector3(0.24f));
    // The four spikes lie flat and point outward at 45, 135, 225 and 315 degrees. Each is 0.36
    // long and centred in a ball 0.24 across, so about 0.06 of its tip shows.
    for (int i = 0; i < 4; ++i)
      part(g, "Spike", k.tip, k.steel, {0.0f, 0.7f, 0.0f}, {0.07f, 0.36f, 0.07f},
           {90.0f, 45.0f + 90.0f * static_cast<float>(i), 0.0f});
    w.push_back(g);
  }
  w.push_back(sword(k, handR, "BroadSword", k.blueSteel, 0.9f, 0.15f, k.gold));
  w.push_back(sword(k, handR, "GoldenSword", k.glowGold, 0.95f, 0.12f, k.gold));
  w.push_back(shield(k, handL, "GoldenShield", k.gold, k.crimson, 0.55f, true));
  {
    GameObject* g = sword(k, handR, "FlameSword", k.crimson, 1.15f, 0.16f, k.gold);
    // The glowing strip is centred on the blade by hand: 0.575 is half of the blade length 1.15
    // passed above, so the two must change together. At 0.045 thick it pokes through both faces of
    // the 0.035 blade.
    part(g, "Edge", k.box, k.ember, {0.0f, 0.19f + 0.575f, 0.0f}, {0.04f, 1.12f, 0.045f});
    w.push_back(g);
  }
  w.push_back(shield(k, handL, "RoyalShield", k.royal, k.gold, 0.6f, false));
  // All start hidden, so a new swordsman is empty-handed until the caller activates the entries
  // for its level. A shield and a sword can be shown at once because they use different hands.
  for (GameObject* o : w) o->SetActive(false);
  return w;
}

GameObject* heldSpear(const Kit& k, GameObject* hand) {
  // Held along the forearm, point forward.
  GameObject* g = pivot(hand->transform(), "Spear", Vector3(0.0f), {90.0f, 0.0f, 0.0f});
  // With the pivot turned 90 degrees about x, the spear's own +y points along the hand's +z. The
  // shaft runs from -0.45 behind the fist to 1.05 ahead, and the head begins at 1.02, overlapping
  // it slightly to leave no gap.
  part(g, "Shaft", k.shaft, k.wood, {0.0f, 0.3f, 0.0f}, {0.05f, 1.5f, 0.05f});
  part(g, "Head", k.tip, k.steel, {0.0f, 1.13f, 0.0f}, {0.09f, 0.22f, 0.09f});
  return g;
}

// A burst that falls to the ground: sparks of an upgrade rise, a death falls.
ParticleSystem* effectOn(Transform* parent, const char* name) {
  // Gives the settings common to one-shot effects. Nothing is emitted until the caller adds bursts
  // and plays the system, since the steady rate is zero and it does not start by itself.
  GameObject* o = GameObject::Create(name, parent);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.looping = false;
  // Particles live in world space, so those already thrown do not follow the unit if it moves or
  // turns.
  ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->emission.rateOverTime = 0.0f;
  return ps;
}

void trail(GameObject* projectile, const char* name, Color colour, float size, bool additive) {
  GameObject* o = GameObject::Create(name, projectile->transform());
  // Projectiles point along +z, so the trail starts 0.3 behind their origin. Its particles have no
  // speed and live in world space: each hangs where it was born, and the flight itself draws the
  // line.
  o->transform()->setLocalPosition({0.0f, 0.0f, -0.3f});
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.duration = 1.0f;
  ps->main.looping = true;
  ps->main.startLifetime = {0.25f, 0.45f};
  ps->main.startSpeed = 0.0f;
  ps->main.startSize = {0.6f * size, size};
  ps->main.startColor = colour;
  ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  // At 80 a second and at most 0.45 s of life no more than 36 are alive, so the cap of 50 is not
  // reached. Raising the rate or the lifetime needs the cap raised too, or the trail will show
  // gaps.
  ps->main.maxParticles = 50;
  ps->emission.rateOverTime = 80.0f;
  ps->shape.type = ParticleSystem::ShapeType::Point;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size = FloatCurve::Linear(1.0f, 0.2f);
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = {{0.0f, Color{1, 1, 1, 0.9f}}, {1.0f, Color{1, 1, 1, 0.0f}}};
  ps->renderer.additive = additive;
}

// Flames licking up around a point: the burning projectiles' flight effect and the head fires.
GameObject* flames(const std::string& name, Color colour, float size, float rate) {
  GameObject* t = GameObject::CreateTemplate(name);
  auto* ps = t->AddComponent<ParticleSystem>();
  ps->main.duration = 1.0f;
  ps->main.looping = true;
  ps->main.startLifetime = {0.35f, 0.6f};
  ps->main.startSpeed = {0.6f, 1.4f};
  ps->main.startSize = {0.6f * size, size};
  ps->main.startColor = colour;
  ps->main.gravityModifier = -0.15f;
  ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  // The longest life is 0.6 s, so the cap starts to limit the flame only at rates above 100 a
  // second.
  ps->main.maxParticles = 60;
  ps->emission.rateOverTime = rate;
  ps->shape.type = ParticleSystem::ShapeType::Cone;
  ps->shape.angle = 18.0f;
  ps->shape.radius = 0.12f;
  // Turns the cone to open upward, and the slightly negative gravity above keeps the flames
  // climbing as they shrink and redden.
  ps->shape.rotation = {-90.0f, 0.0f, 0.0f};
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size = FloatCurve::Linear(1.0f, 0.1f);
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = {
      {0.0f, Color{1, 1, 1, 1}}, {0.6f, Color{1, 0.8f, 0.5f, 0.8f}}, {1.0f, Color{1, 0.4f, 0.2f, 0}}};
  ps->renderer.additive = true;
  return t;
}

// The projectile's own glint on its root: the first effect found on it, which ends with it.
void glint(GameObject* projectile, Color colour, float rate) {
  // Added even when the rate is zero, so the root of every projectile has a particle system of its
  // own; it then simply does not start on awake.
  auto* ps = projectile->AddComponent<ParticleSystem>();
  ps->main.duration = 1.0f;
  ps->main.looping = true;
  ps->main.playOnAwake = rate > 0.0f;
  ps->main.startLifetime = {0.1f, 0.2f};
  ps->main.startSpeed = {0.2f, 0.6f};
  ps->main.startSize = {0.08f, 0.16f};
  ps->main.startColor = colour;
  // With lives of up to 0.2 s, a rate above 80 a second can run into this cap.
  ps->main.maxParticles = 16;
  ps->emission.rateOverTime = rate;
  ps->shape.type = ParticleSystem::ShapeType::Sphere;
  ps->shape.radius = 0.1f;
  ps->renderer.additive = true;
}

GameObject* projectileBase(const std::string& name, float mass, float radius, int layerMask) {
  GameObject* t = GameObject::CreateTemplate(name);
  auto* body = t->AddComponent<Rigidbody>();
  body->mass = mass;
  // Thrown flat and fast: a straight flight hits what it was aimed at.
  body->useGravity = false;
  // Without this a contact could set the body tumbling, and the shaft would no longer point along
  // its flight.
  body->freezeRotation = true;
  auto* p = t->AddComponent<DamageProjectile>();
  p->layerMask = layerMask;
  p->colliderRadius = radius;
  p->collideOffset = 0.3f;
  return t;
}

}  // namespace

// Each DefenderModels makes its own Kit, and parts share meshes and materials only within it. Keep
// one instance for all defenders; one per unit would repeat the meshes and break up the batches.
DefenderModels::DefenderModels() : kit_(std::make_shared<Kit>()) {}

// `body` colours the chest and both sleeves. The figure has no separate release point, so that
// field is the right hand itself, and its `spear` is left at its default.
DefenderModels::Figure DefenderModels::swordWarrior(GameObject* unit, const std::shared_ptr<Material>& body) {
  const Kit& k = *kit_;
  Frame f = frame(k, unit, body, body, {-20.0f, 0.0f, 0.0f}, {-25.0f, 0.0f, 0.0f});
  part(f.head, "Helmet", k.dome, k.steel, {0.0f, 0.27f, 0.0f}, {0.42f, 0.34f, 0.42f});
  part(f.head, "Crest", k.box, k.plume, {0.0f, 0.45f, -0.02f}, {0.05f, 0.12f, 0.36f});
  part(f.body, "PauldronL", k.dome, k.steel, {-0.35f, 0.6f, 0.0f}, {0.26f, 0.18f, 0.3f});
  part(f.body, "PauldronR", k.dome, k.steel, {0.35f, 0.6f, 0.0f}, {0.26f, 0.18f, 0.3f});
  Figure out;
  out.model = f.root;
  out.body = f.chest;
  out.headPoint = f.headPoint;
  out.handR = f.handR->transform();
  out.release = f.handR->transform();
  out.weapons = swordArsenal(k, f.handR, f.handL);
  // Goes on the model root, after the joints named by its tracks have been built beneath it.
  out.animator = f.root->AddComponent<Animator>(SwordAnimations());
  return out;
}

// Here `body` colours the chest and the cap, while the sleeves are leather. The buckler is not
// returned in the figure, so it is always shown.
DefenderModels::Figure DefenderModels::spearThrower(GameObject* unit, const std::shared_ptr<Material>& body) {
  const Kit& k = *kit_;
  Frame f = frame(k, unit, body, k.leather, {-30.0f, 0.0f, 0.0f}, {-60.0f, 0.0f, 10.0f});
  part(f.head, "Cap", k.cone, body, {0.0f, 0.4f, -0.02f}, {0.42f, 0.3f, 0.42f});
  part(f.head, "Band", k.disc, k.leather, {0.0f, 0.3f, 0.0f}, {0.4f, 0.06f, 0.4f});
  shield(k, f.handL, "Buckler", k.wood, k.iron, 0.38f, true);
  Figure out;
  out.model = f.root;
  out.body = f.chest;
  out.headPoint = f.headPoint;
  out.handR = f.handR->transform();
  // Unlike the swordsman's weapons, the spear starts visible. The throw animation's events name
  // its hiding and showing, and this pointer is how the caller can carry them out.
  out.spear = heldSpear(k, f.handR);
  // A point 0.3 in front of the hand, or 0.42 in the unit's space after the model's scale, so that
  // the thrown spear appears ahead of the fist.
  out.release = pivot(f.handR->transform(), "Release", {0.0f, 0.0f, 0.3f})->transform();
  out.animator = f.root->AddComponent<Animator>(ThrowAnimations());
  return out;
}

DefenderModels::Figure DefenderModels::archer(GameObject* unit, const std::shared_ptr<Material>& body) {
  const Kit& k = *kit_;
  // The bow arm held out in front, the drawing hand at the string.
  Frame f = frame(k, unit, body, k.hood, {-85.0f, 12.0f, 0.0f}, {-80.0f, -25.0f, 0.0f});
  part(f.head, "Hood", k.cone, k.hood, {0.0f, 0.36f, -0.05f}, {0.46f, 0.46f, 0.46f}, {-15.0f, 0.0f, 0.0f});
  part(f.body, "Quiver", k.limb, k.leather, {0.15f, 0.45f, -0.26f}, {0.16f, 0.55f, 0.16f},
       {0.0f, 0.0f, -20.0f});
  for (int i = 0; i < 3; ++i)
    part(f.body, "Fletch", k.box, k.feather, {0.1f + 0.04f * static_cast<float>(i), 0.78f, -0.26f},
         {0.04f, 0.12f, 0.04f}, {0.0f, 0.0f, -20.0f});
  // The bow stands up in the held-out hand (whose +z is up and −y forward here), its tips bent back
  // toward the archer, the string on the archer's side.
  GameObject* bow = pivot(f.handL->transform(), "Bow", Vector3(0.0f));
  part(bow, "Grip", k.box, k.leather, {0.0f, 0.0f, 0.0f}, {0.07f, 0.07f, 0.16f});
  // The limbs' far ends meet the string: each is 0.68 long and tilted 14 degrees, so its tip lies
  // at y = 0.06 + 0.34 · sin 14° ≈ 0.14 and z ≈ 0.71. The string below is at y = 0.15 and reaches
  // 0.7 each way, so a change to length or tilt must be matched there.
  part(bow, "UpperLimb", k.box, k.wood, {0.0f, 0.06f, 0.38f}, {0.07f, 0.07f, 0.68f}, {-14.0f, 0.0f, 0.0f});
  part(bow, "LowerLimb", k.box, k.wood, {0.0f, 0.06f, -0.38f}, {0.07f, 0.07f, 0.68f}, {14.0f, 0.0f, 0.0f});
  part(bow, "String", k.box, k.feather, {0.0f, 0.15f, 0.0f}, {0.015f, 0.015f, 1.4f});
  Figure out;
  out.model = f.root;
  out.body = f.chest;
  out.headPoint = f.headPoint;
  out.handR = f.handR->transform();
  // The marker hangs on the bow hand, not the drawing hand. As -y is forward there, arrows start
  // 0.3 in front of the bow and not at the string.
  out.release = pivot(f.handL->transform(), "Nock", {0.0f, -0.3f, 0.0f})->transform();
  // The Animator goes on the unit itself, where the other two classes have it on the model root.
  // Its tracks therefore have to reach "Body" and "Head" through the "Model" object in between.
  out.animator = unit->AddComponent<Animator>(ArcherAnimations());
  return out;
}

// Makes an inactive pattern to be copied for each shot, with the parts laid along +z, the
// direction of flight. Material names come from content and go through named(), so a misspelt one
// gives an iron part rather than a failure.
GameObject* DefenderModels::projectileTemplate(const DefenderContent::ProjectileLook& look, float mass,
                                               float radius, int layerMask) {
  const Kit& k = *kit_;
  GameObject* t = projectileBase(look.name, mass, radius, layerMask);
  glint(t, look.glint, look.glintRate);
  // Only the exact word "arrow" gives an arrow; any other shape, an empty one included, becomes a
  // spear. The fletching name is read for arrows only, so a spear may leave it out without a
  // warning.
  const bool arrow = look.shape == "arrow";
  if (arrow) {
    // The quarter turn about x lays the upright shaft along z, from -0.65 to 0.25. The head starts
    // at 0.22, just inside it.
    part(t, "Shaft", k.shaft, k.named(look.shaft), {0.0f, 0.0f, -0.2f}, {0.035f, 0.9f, 0.035f},
         {90.0f, 0.0f, 0.0f});
    part(t, "Head", k.tip, k.named(look.head), {0.0f, 0.0f, 0.3f}, {0.08f, 0.16f, 0.08f},
         {90.0f, 0.0f, 0.0f});
    // Two thin plates crossed at right angles, so that the feathers show from above as well as
    // from the side.
    part(t, "Fletching", k.box, k.named(look.fletching), {0.0f, 0.0f, -0.6f}, {0.12f, 0.02f, 0.16f});
    part(t, "Fletching", k.box, k.named(look.fletching), {0.0f, 0.0f, -0.6f}, {0.02f, 0.12f, 0.16f});
  } else {
    part(t, "Shaft", k.shaft, k.named(look.shaft), {0.0f, 0.0f, -0.35f}, {0.06f, 1.5f, 0.06f},
         {90.0f, 0.0f, 0.0f});
    part(t, "Head", k.tip, k.named(look.head), {0.0f, 0.0f, 0.5f}, {0.12f, 0.28f, 0.12f},
         {90.0f, 0.0f, 0.0f});
  }
  trail(t, arrow ? "ArrowTrail" : "SpearTrail", look.trail, look.trailSize, look.trailAdditive);
  // Without a positive flame size the projectile's particle field keeps its default and no flame
  // template is created.
  if (look.flameSize > 0.0f)
    t->GetComponent<DamageProjectile>()->projectileParticle =
        flames(look.name + "Flight", look.flames, look.flameSize, look.flameRate);
  return t;
}

// At 30 a second and at most 0.6 s of life, each head fire keeps 18 flames or fewer.
GameObject* DefenderModels::headFireTemplate(int index, Color colour) {
  return flames("HeadFire" + std::to_string(index), colour, 0.38f, 30.0f);
}

ParticleSystem* DefenderModels::UpgradeSparkle(Transform* parent) {
  ParticleSystem* ps = effectOn(parent, "UpgradeParticles");
  ps->main.duration = 0.6f;
  ps->main.startLifetime = {0.6f, 1.1f};
  ps->main.startSpeed = {1.5f, 3.5f};
  ps->main.startSize = {0.12f, 0.26f};
  ps->main.startColor = Color::Rgb(255, 224, 96);
  ps->main.gravityModifier = -0.1f;
  ps->main.maxParticles = 60;
  // The cap of 60 holds two overlapping bursts (56); a third within the particles' 1.1 s would be
  // cut short.
  ps->emission.bursts = {{0.0f, 28}};
  ps->shape.type = ParticleSystem::ShapeType::Cone;
  ps->shape.angle = 35.0f;
  ps->shape.radius = 0.45f;
  ps->shape.rotation = {-90.0f, 0.0f, 0.0f};
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = {{0.0f, Color{1, 1, 1, 1}}, {1.0f, Color{1, 1, 1, 0}}};
  ps->renderer.additive = true;
  return ps;
}

ParticleSystem* DefenderModels::DeathBurst(Transform* parent) {
  ParticleSystem* ps = effectOn(parent, "DeathParticles");
  ps->main.duration = 0.5f;
  ps->main.startLifetime = {0.5f, 1.0f};
  ps->main.startSpeed = {2.0f, 5.0f};
  ps->main.startSize = {0.14f, 0.3f};
  ps->main.startColor = Color::Rgb(190, 24, 34);
  ps->main.gravityModifier = 1.0f;
  ps->main.maxParticles = 80;
  ps->emission.bursts = {{0.0f, 26}};
  ps->shape.type = ParticleSystem::ShapeType::Hemisphere;
  ps->shape.radius = 0.3f;
  // Only the emission is raised, to about chest height; the object stays at the parent's origin.
  // The dust below is its child and so still spreads from the ground.
  ps->shape.position = Vector3(0.0f, 1.0f, 0.0f);
  // A puff of dust from the fall.
  ParticleSystem* dust = effectOn(ps->transform(), "Dust");
  // The dust is not returned, so the caller reaches it only through the burst it hangs under.
  dust->main.duration = 0.5f;
  dust->main.startLifetime = {0.6f, 1.0f};
  dust->main.startSpeed = {0.5f, 1.5f};
  dust->main.startSize = {0.5f, 0.9f};
  dust->main.startColor = Color::Rgb(170, 150, 120, 200);
  dust->main.maxParticles = 20;
  dust->emission.bursts = {{0.0f, 10}};
  dust->shape.type = ParticleSystem::ShapeType::Hemisphere;
  dust->shape.radius = 0.5f;
  dust->colorOverLifetime.enabled = true;
  dust->colorOverLifetime.color = {{0.0f, Color{1, 1, 1, 0.8f}}, {1.0f, Color{1, 1, 1, 0}}};
  return ps;
}

std::shared_ptr<const AnimatorController> DefenderModels::SwordAnimations() {
  // Built on the first call and then shared by every swordsman; it is const because a change would
  // show on all of them. Key times are fractions of the state's length: in the 0.55 chop the arm
  // is highest at 0.4 · 0.55 = 0.22 and down at about 0.36. Every attack begins and ends at zero
  // angles, so it joins the idle sway without a visible jump. No events are raised here, so the
  // moment of the hit must be timed elsewhere.
  static const auto controller =
      AnimatorController::Builder()
          .trigger("attack")
          .trigger("attack1")
          .trigger("attack2")
          .state("idle", 2.0f, true)
          .track("Body", AnimationTrack::rotZ(-1.5f, 1.5f))
          .track("ArmR", AnimationTrack::rotX(-4.0f, 4.0f))
          .track("Head", AnimationTrack::rotY(-6.0f, 6.0f))
          // An overhead chop.
          .state("attack", 0.55f)
          .track("ArmR", AnimationTrack::rotation({{0.0f, Vector3(0.0f)},
                                                   {0.4f, Vector3(-140.0f, 0.0f, 0.0f)},
                                                   {0.65f, Vector3(-10.0f, 0.0f, 0.0f)},
                                                   {1.0f, Vector3(0.0f)}}))
          .track("Body", AnimationTrack::rotation({{0.0f, Vector3(0.0f)},
                                                   {0.4f, Vector3(-8.0f, 0.0f, 0.0f)},
                                                   {0.65f, Vector3(14.0f, 0.0f, 0.0f)},
                                                   {1.0f, Vector3(0.0f)}}))
          .atEnd("idle")
          // A thrust.
          .state("attack1", 0.5f)
          .track("ArmR", AnimationTrack::rotation({{0.0f, Vector3(0.0f)},
                                                   {0.35f, Vector3(-30.0f, 0.0f, 0.0f)},
                                                   {0.6f, Vector3(-75.0f, 0.0f, 0.0f)},
                                                   {1.0f, Vector3(0.0f)}}))
          .track("Body", AnimationTrack::rotation({{0.0f, Vector3(0.0f)},
                                                   {0.35f, Vector3(-4.0f, -15.0f, 0.0f)},
                                                   {0.6f, Vector3(12.0f, 10.0f, 0.0f)},
                                                   {1.0f, Vector3(0.0f)}}))
          .atEnd("idle")
          // A sweep from the side.
          .state("attack2", 0.55f)
          .track("ArmR", AnimationTrack::rotation({{0.0f, Vector3(0.0f)},
                                                   {0.35f, Vector3(-85.0f, 0.0f, 55.0f)},
                                                   {0.65f, Vector3(-75.0f, 0.0f, -35.0f)},
                                                   {1.0f, Vector3(0.0f)}}))
          .track("Body", AnimationTrack::rotation({{0.0f, Vector3(0.0f)},
                                                   {0.35f, Vector3(0.0f, 25.0f, 0.0f)},
                                                   {0.65f, Vector3(0.0f, -25.0f, 0.0f)},
                                                   {1.0f, Vector3(0.0f)}}))
          .atEnd("idle")
          .anyState()
          .onTrigger("attack", "attack")
          .onTrigger("attack1", "attack1")
          .onTrigger("attack2", "attack2")
          .entry("idle")
          .build();
  return controller;
}

std::shared_ptr<const AnimatorController> DefenderModels::ThrowAnimations() {
  // The spear is shown at 0.05 · 0.8 = 0.04 and hidden at 0.4, the same instant as the arm's
  // forward key at 0.5. If that key moves, "hideSpear" must move with it, or the spear will vanish
  // before the throw or linger in the hand after it.
  static const auto controller =
      AnimatorController::Builder()
          .trigger("Throw")
          .state("idle", 2.2f, true)
          .track("Body", AnimationTrack::rotZ(-1.5f, 1.5f))
          .track("ArmR", AnimationTrack::rotX(-3.0f, 3.0f))
          // Take up a spear, wind up behind the head and throw; the hand stays empty until the next throw.
          .state("throw", 0.8f)
          .track("ArmR", AnimationTrack::rotation({{0.0f, Vector3(0.0f)},
                                                   {0.35f, Vector3(-105.0f, 0.0f, 0.0f)},
                                                   {0.5f, Vector3(-10.0f, 0.0f, 0.0f)},
                                                   {1.0f, Vector3(0.0f)}}))
          .track("Body", AnimationTrack::rotation({{0.0f, Vector3(0.0f)},
                                                   {0.35f, Vector3(-12.0f, 20.0f, 0.0f)},
                                                   {0.5f, Vector3(16.0f, -10.0f, 0.0f)},
                                                   {1.0f, Vector3(0.0f)}}))
          .event(0.05f, "showSpear")
          .event(0.5f, "hideSpear")
          .atEnd("idle")
          .anyState()
          .onTrigger("Throw", "throw")
          .entry("idle")
          .build();
  return controller;
}

std::shared_ptr<const AnimatorController> DefenderModels::ArcherAnimations() {
  // "ShootBullet" comes at 0.58, between the full draw at 0.55 and the snap forward at 0.62, or
  // about 0.41 into the 0.7 shot. The arrow thus leaves as the hand lets go; retiming the draw
  // means moving the event too. The event and trigger names are plain strings, and the code that
  // handles or fires them must spell them the same way.
  static const auto controller =
      AnimatorController::Builder()
          .trigger("Shoot")
          .state("idle", 2.4f, true)
          .track("Body", AnimationTrack::rotZ(-1.0f, 1.0f))
          .track("Head", AnimationTrack::rotY(-5.0f, 5.0f))
          // Nock, draw, loose.
          .state("shoot", 0.7f)
          .track("ArmR", AnimationTrack::rotation({{0.0f, Vector3(0.0f)},
                                                   {0.55f, Vector3(0.0f, 0.0f, -35.0f)},
                                                   {0.62f, Vector3(0.0f, 0.0f, 10.0f)},
                                                   {1.0f, Vector3(0.0f)}}))
          .track("Body",
                 AnimationTrack::rotation(
                     {{0.0f, Vector3(0.0f)}, {0.55f, Vector3(-4.0f, -8.0f, 0.0f)}, {1.0f, Vector3(0.0f)}}))
          .event(0.58f, "ShootBullet")
          .atEnd("idle")
          .anyState()
          .onTrigger("Shoot", "shoot")
          .entry("idle")
          .build();
  return controller;
}

}  // namespace rp
