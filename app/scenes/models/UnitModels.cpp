/*
 * Builds the attackers and their hats from primitive meshes. Each kind's builder picks body
 * proportions, figure() turns them into a tree of joints, and the builder then hangs clothes, face
 * details and weapons on those joints. The joint names tie the models to the shared animations,
 * whose tracks address "Body", "Head", "ArmL" and the rest by name, so a rename has to be made in
 * both places. The two public builders choose by the kind's model string, fall back to a default
 * figure with a warning, and add the Animator once the tree is complete.
 */
#include "app/scenes/models/UnitModels.h"

#include "app/scenes/models/ModelParts.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace rp {

namespace {

using model_parts::part;
using model_parts::pivot;

// Meshes and the materials that do not depend on a kind, shared by every unit.
struct Kit {
  // Primitives are about one unit across, so a part's scale is its size, and a Frame's torso
  // vector can be used as the chest's scale unchanged.
  std::shared_ptr<Mesh> box = MeshBuilder::Box();
  std::shared_ptr<Mesh> torso = MeshBuilder::TaperedCylinder(0.5f, 0.4f, 1.0f, 7);
  std::shared_ptr<Mesh> limb = MeshBuilder::Cylinder(0.5f, 1.0f, 6);
  std::shared_ptr<Mesh> ball = MeshBuilder::Icosphere(0.5f, 1);
  std::shared_ptr<Mesh> dome = MeshBuilder::Sphere(0.5f, 8, 4);
  std::shared_ptr<Mesh> cone = MeshBuilder::Cone(0.5f, 1.0f, 8);
  std::shared_ptr<Mesh> disc = MeshBuilder::Cylinder(0.5f, 1.0f, 10);
  // The radii run from 0.25 to 0.5, so the thin end sits in the fist and the heavy end points away
  // from it.
  std::shared_ptr<Mesh> club = MeshBuilder::TaperedCylinder(0.25f, 0.5f, 1.0f, 6);
  std::shared_ptr<Mesh> ring = MeshBuilder::Torus(0.5f, 0.12f, 10, 4);

  std::shared_ptr<Material> skin = Material::Lit(Color::Rgb(232, 186, 146));
  std::shared_ptr<Material> steel = Material::Lit(Color::Rgb(200, 206, 216));
  std::shared_ptr<Material> iron = Material::Lit(Color::Rgb(90, 94, 104));
  std::shared_ptr<Material> wood = Material::Lit(Color::Rgb(120, 80, 48));
  std::shared_ptr<Material> trousers = Material::Lit(Color::Rgb(64, 54, 50));
  std::shared_ptr<Material> black = Material::Lit(Color::Rgb(28, 28, 32));
  std::shared_ptr<Material> ivory = Material::Lit(Color::Rgb(244, 236, 216));
  std::shared_ptr<Material> eyes = Material::Unlit(Color::Rgb(255, 70, 40));
  // One material serves every unit's hit flash; figure() stores it beside the torso's own material
  // so that the two can be swapped.
  std::shared_ptr<Material> flash = Material::Unlit(Color::Rgb(255, 235, 235));
};

// The kit is created at the first call, not during program start-up, and then lives until exit.
const Kit& kit() {
  static const Kit k;
  return k;
}

// The frame every figure shares: hips at `hip`, a torso of `torso` size, limbs of the given thickness.
struct Frame {
  // Also the length of the legs, so a new value raises or lowers the body while the feet stay on
  // the ground.
  float hip = 0.9f;
  Vector3 torso{0.55f, 0.65f, 0.4f};
  float head = 0.38f;
  float arm = 0.16f;
  float armLength = 0.62f;
  float leg = 0.2f;
  // Sideways distance from the body's middle to each arm, not derived from the torso. The default
  // is about half the torso plus half the arm, 0.275 + 0.08. A builder that widens the torso
  // should set this too, or the arms sink into the chest.
  float shoulder = 0.36f;
};

// Carries the finished UnitModel along with the joints a builder still needs. The object pointers
// are joints rather than meshes, so things hung on them keep their own size and follow the motion.
struct Figure {
  UnitModel model;
  GameObject* body = nullptr;
  GameObject* head = nullptr;
  GameObject* armL = nullptr;
  GameObject* armR = nullptr;
  GameObject* handL = nullptr;
  GameObject* handR = nullptr;
};

// Nests the joints so that motion carries through: the root holds the legs and body, the body
// holds the head and arms, and each arm holds a hand. Tilting the body therefore takes the head,
// arms and weapons along and leaves the legs alone. `face` also colours the fists, and `torso`
// becomes the material to restore after a flash.
Figure figure(GameObject* unit, float scale, const Frame& f, const std::shared_ptr<Mesh>& torsoMesh,
              const std::shared_ptr<Material>& torso, const std::shared_ptr<Material>& limbs,
              const std::shared_ptr<Material>& legs, const std::shared_ptr<Material>& face) {
  const Kit& k = kit();
  Figure fig;
  GameObject* root = GameObject::Create("Model", unit->transform());
  root->transform()->setLocalScale(Vector3(scale));
  fig.model.root = root;
  for (const auto& [name, side] : {std::pair{"LegL", -1.0f}, std::pair{"LegR", 1.0f}}) {
    // The joint is at the hip and the mesh hangs below it, so turning the joint swings the leg
    // from its top. The legs stand a quarter of the torso's width off centre, 0.1375 for the
    // default frame.
    GameObject* leg = pivot(root->transform(), name, {side * f.torso.x * 0.25f, f.hip, 0.0f});
    part(leg, "Leg", k.limb, legs, {0.0f, -f.hip * 0.5f, 0.0f}, {f.leg, f.hip, f.leg});
    // Centred 0.05 above the leg's end and 0.1 tall, so the sole rests exactly at height 0; the
    // 0.06 on z pushes the toes forward.
    part(leg, "Foot", k.box, k.black, {0.0f, -f.hip + 0.05f, 0.06f}, {f.leg * 1.1f, 0.1f, f.leg * 1.6f});
  }
  fig.body = pivot(root->transform(), "Body", {0.0f, f.hip, 0.0f});
  fig.model.body = part(fig.body, "Chest", torsoMesh, torso, {0.0f, f.torso.y * 0.5f, 0.0f}, f.torso);
  // The chest alone casts the blob shadow, one for the whole figure.
  fig.model.body->castsBlobShadow = true;
  fig.model.body->blobShadowRadius = 0.5f;
  fig.model.normal = torso;
  fig.model.flash = k.flash;
  fig.head = pivot(fig.body->transform(), "Head", {0.0f, f.torso.y, 0.0f});
  part(fig.head, "Face", k.ball, face, {0.0f, f.head * 0.5f, 0.0f}, Vector3(f.head));
  // Placed at 85% of the head's height, not at the very top, so a hat sinks over the skull: 0.323
  // on a head of 0.38. As a child of the head it follows nods and any later move of the head.
  fig.model.hatPoint = pivot(fig.head->transform(), "HatPoint", {0.0f, f.head * 0.85f, 0.0f})->transform();
  // The sign of `side` both places the arm, negative x for the left, and picks which Figure fields
  // receive the arm and hand.
  for (const auto& [name, side] : {std::pair{"ArmL", -1.0f}, std::pair{"ArmR", 1.0f}}) {
    GameObject* arm = pivot(fig.body->transform(), name, {side * f.shoulder, f.torso.y * 0.92f, 0.0f});
    part(arm, "Arm", k.limb, limbs, {0.0f, -f.armLength * 0.5f, 0.0f}, {f.arm, f.armLength, f.arm});
    GameObject* hand = pivot(arm->transform(), "Hand", {0.0f, -f.armLength, 0.05f});
    part(hand, "Fist", k.ball, face, {}, Vector3(f.arm * 1.2f));
    (side < 0 ? fig.armL : fig.armR) = arm;
    (side < 0 ? fig.handL : fig.handR) = hand;
  }
  return fig;
}

std::shared_ptr<Material> lit(Color c) {
  return Material::Lit(c);
}

// Weapons stand up out of the fist, leaning forward, so that they show against the sky.
GameObject* grip(GameObject* hand) {
  // Each call adds a new tilted joint whose y axis runs along the weapon, so weapon pieces are
  // placed by their distance from the fist.
  GameObject* g = pivot(hand->transform(), "Grip", Vector3(0.0f));
  g->transform()->setLocalEulerAngles({35.0f, 0.0f, 0.0f});
  return g;
}

void sword(GameObject* hand, const std::shared_ptr<Material>& blade, float length = 0.8f) {
  const Kit& k = kit();
  GameObject* g = grip(hand);
  part(g, "Hilt", k.box, k.wood, {0.0f, 0.06f, 0.0f}, {0.07f, 0.22f, 0.07f});
  part(g, "Guard", k.box, k.iron, {0.0f, 0.18f, 0.0f}, {0.3f, 0.06f, 0.07f});
  // The blade starts at 0.21, the top edge of the guard, so `length` moves only the tip: 0.8 ends
  // at 1.01 and 1.2 ends at 1.41.
  part(g, "Blade", k.box, blade, {0.0f, 0.21f + length * 0.5f, 0.0f}, {0.1f, length, 0.035f});
}

void club(GameObject* hand, float length, const std::shared_ptr<Material>& wood) {
  // Centred at 45% of its length, so a twentieth sticks out below the fist: a club of 1.1 runs
  // from -0.055 to 1.045.
  part(grip(hand), "Club", kit().club, wood, {0.0f, length * 0.45f, 0.0f}, {0.5f, length, 0.5f});
}

// Serves two kinds. `shield` decides the whole outfit: with it a shield and sword, without it an
// axe and a dagger in the left hand. The factor 1.3 is the common base size that the other
// builders apply too, so kind.scale is relative to it.
UnitModel soldier(GameObject* unit, const BattleContent::EnemyKind& kind, bool shield) {
  const Kit& k = kit();
  auto body = lit(kind.body);
  auto accent = lit(kind.accent);
  Figure f = figure(unit, 1.3f * kind.scale, Frame{}, k.torso, body, body, k.trousers, k.skin);
  part(f.body, "Belt", k.disc, k.black, {0.0f, 0.08f, 0.0f}, {0.58f, 0.08f, 0.43f});
  part(f.body, "Trim", k.box, accent, {0.0f, 0.38f, 0.2f}, {0.3f, 0.44f, 0.04f});
  if (shield) {
    // The quarter turn about z makes the disc face sideways, its outer face at x -0.11; the boss
    // is centred at -0.12 so that it bulges out of it.
    part(f.handL, "Shield", k.disc, accent, {-0.08f, 0.05f, 0.12f}, {0.5f, 0.06f, 0.5f}, {0.0f, 0.0f, 90.0f});
    part(f.handL, "Boss", k.dome, k.iron, {-0.12f, 0.05f, 0.12f}, {0.14f, 0.14f, 0.14f}, {0.0f, 0.0f, 90.0f});
    sword(f.handR, k.steel);
  } else {
    // An axe: a long haft and a wide blade.
    GameObject* g = grip(f.handR);
    part(g, "Haft", k.limb, k.wood, {0.0f, 0.4f, 0.0f}, {0.07f, 0.95f, 0.07f});
    // Shifted 0.14 along z, so the blade reaches well ahead of the haft and only just behind it.
    part(g, "AxeHead", k.box, k.steel, {0.0f, 0.78f, 0.14f}, {0.05f, 0.26f, 0.36f});
    part(grip(f.handL), "Dagger", k.box, k.steel, {0.0f, 0.22f, 0.0f}, {0.05f, 0.34f, 0.03f});
  }
  return f.model;
}

// The accent colours the legs and loincloth, while the body colour covers everything else that is
// skin, including the fists.
UnitModel brute(GameObject* unit, const BattleContent::EnemyKind& kind) {
  const Kit& k = kit();
  auto skin = lit(kind.body);
  auto cloth = lit(kind.accent);
  Frame frame;
  frame.hip = 0.8f;
  frame.torso = {0.9f, 0.75f, 0.6f};
  frame.head = 0.34f;
  frame.arm = 0.26f;
  frame.armLength = 0.78f;
  frame.leg = 0.28f;
  frame.shoulder = 0.55f;
  Figure f = figure(unit, 1.3f * kind.scale, frame, k.box, skin, skin, cloth, skin);
  // A little larger than the torso, 0.94 by 0.64 against 0.9 by 0.6, so the cloth shows 0.02
  // outside it on each side.
  part(f.body, "Loincloth", k.box, cloth, {0.0f, 0.02f, 0.0f}, {0.94f, 0.24f, 0.64f});
  part(f.body, "Strap", k.box, k.wood, {0.0f, 0.45f, 0.0f}, {0.95f, 0.12f, 0.62f}, {0.0f, 0.0f, 35.0f});
  part(f.head, "Jaw", k.box, skin, {0.0f, 0.06f, 0.1f}, {0.3f, 0.14f, 0.22f});
  club(f.handR, 1.1f, k.wood);
  return f.model;
}

UnitModel skeleton(GameObject* unit, const BattleContent::EnemyKind& kind) {
  const Kit& k = kit();
  auto bone = lit(kind.body);
  auto rust = lit(kind.accent);
  Frame frame;
  // Keep the width and depth below the ribs' 0.46 and 0.3, or the ribs disappear inside the torso.
  // At these values they stand out by 0.02 all round.
  frame.torso = {0.42f, 0.62f, 0.26f};
  frame.arm = 0.08f;
  frame.leg = 0.1f;
  frame.shoulder = 0.27f;
  Figure f = figure(unit, 1.3f * kind.scale, frame, k.box, bone, bone, bone, bone);
  // Ribs over a thin spine, a skull with burning eyes.
  for (int i = 0; i < 3; ++i)
    part(f.body, "Rib", k.box, rust, {0.0f, 0.22f + 0.14f * static_cast<float>(i), 0.0f},
         {0.46f, 0.05f, 0.3f});
  // The eye's centre lies about 0.188 from the middle of the face, whose radius is 0.19, so
  // roughly half the box shows. A different head size means moving the eyes and teeth as well.
  part(f.head, "EyeL", k.box, k.eyes, {-0.08f, 0.2f, 0.17f}, {0.08f, 0.06f, 0.04f});
  part(f.head, "EyeR", k.box, k.eyes, {0.08f, 0.2f, 0.17f}, {0.08f, 0.06f, 0.04f});
  part(f.head, "Teeth", k.box, k.black, {0.0f, 0.06f, 0.16f}, {0.16f, 0.05f, 0.04f});
  sword(f.handR, rust, 0.7f);
  return f.model;
}

UnitModel bomber(GameObject* unit, const BattleContent::EnemyKind& kind) {
  const Kit& k = kit();
  auto body = lit(kind.body);
  auto band = lit(kind.accent);
  Frame frame;
  frame.hip = 0.5f;
  frame.torso = {0.8f, 0.75f, 0.75f};
  frame.head = 0.36f;
  frame.armLength = 0.45f;
  frame.shoulder = 0.42f;
  // The ball mesh stretched by the frame's torso makes the round belly, and the low hip keeps the
  // legs short beneath it.
  Figure f = figure(unit, 1.3f * kind.scale, frame, k.ball, body, body, k.black, k.skin);
  part(f.body, "Band", k.disc, band, {0.0f, 0.36f, 0.0f}, {0.82f, 0.1f, 0.78f});
  part(f.head, "Goggles", k.box, band, {0.0f, 0.2f, 0.16f}, {0.34f, 0.08f, 0.06f});
  // The bomb he runs at the warriors with, held in front in both hands.
  part(f.body, "Bomb", k.ball, k.black, {0.0f, 0.3f, 0.62f}, Vector3(0.5f));
  // The bomb's top is at 0.55 and the fuse starts at 0.51, so they join without a gap. Both hang
  // on the body, not on a hand, so they stay in front while the arms swing.
  part(f.body, "BombFuse", k.limb, k.wood, {0.0f, 0.6f, 0.62f}, {0.05f, 0.18f, 0.05f});
  return f.model;
}

UnitModel ogre(GameObject* boss, const BattleContent::BossKind& kind) {
  const Kit& k = kit();
  auto skin = lit(kind.body);
  auto cloth = lit(kind.accent);
  Frame frame;
  frame.hip = 0.75f;
  frame.torso = {1.1f, 0.95f, 0.9f};
  frame.head = 0.5f;
  frame.arm = 0.3f;
  frame.armLength = 0.85f;
  frame.leg = 0.34f;
  frame.shoulder = 0.62f;
  Figure f = figure(boss, 1.3f * kind.scale, frame, k.ball, skin, skin, cloth, skin);
  part(f.body, "Loincloth", k.box, cloth, {0.0f, 0.05f, 0.0f}, {1.0f, 0.28f, 0.8f});
  // The head sits low and forward on the belly.
  f.head->transform()->setLocalPosition({0.0f, 0.78f, 0.22f});
  // Positions here are relative to the head joint, which has just been moved from 0.95 down to
  // 0.78 and 0.22 forward. The face and hat point are its children and moved with it.
  part(f.head, "TuskL", k.cone, k.ivory, {-0.12f, 0.12f, 0.22f}, {0.07f, 0.18f, 0.07f});
  part(f.head, "TuskR", k.cone, k.ivory, {0.12f, 0.12f, 0.22f}, {0.07f, 0.18f, 0.07f});
  part(f.head, "Brow", k.box, cloth, {0.0f, 0.34f, 0.2f}, {0.44f, 0.08f, 0.12f});
  club(f.handR, 1.5f, k.wood);
  return f.model;
}

UnitModel knight(GameObject* boss, const BattleContent::BossKind& kind) {
  const Kit& k = kit();
  auto armour = lit(kind.body);
  auto plume = lit(kind.accent);
  Frame frame;
  frame.torso = {0.7f, 0.75f, 0.48f};
  frame.arm = 0.2f;
  frame.leg = 0.24f;
  frame.shoulder = 0.44f;
  // Iron goes in as the face material, which also gives the knight iron fists; the face itself is
  // covered by the helm.
  Figure f = figure(boss, 1.3f * kind.scale, frame, k.box, armour, armour, armour, k.iron);
  // The pauldrons sit at the shoulder distance of 0.44 but belong to the body, so they stay in
  // place when the arms swing. Change `shoulder` and these offsets together.
  part(f.body, "PauldronL", k.dome, k.steel, {-0.44f, 0.72f, 0.0f}, {0.3f, 0.22f, 0.34f});
  part(f.body, "PauldronR", k.dome, k.steel, {0.44f, 0.72f, 0.0f}, {0.3f, 0.22f, 0.34f});
  part(f.body, "Tabard", k.box, plume, {0.0f, 0.3f, 0.25f}, {0.36f, 0.6f, 0.03f});
  // Centred at half the head's height and 0.42 wide, so it encloses the 0.38 head completely. The
  // visor at z 0.21 lies on its front face and sticks out by 0.01.
  part(f.head, "Helm", k.box, k.steel, {0.0f, 0.19f, 0.0f}, {0.42f, 0.42f, 0.42f});
  part(f.head, "Visor", k.box, k.black, {0.0f, 0.22f, 0.21f}, {0.3f, 0.06f, 0.02f});
  part(f.head, "Plume", k.cone, plume, {0.0f, 0.55f, -0.05f}, {0.16f, 0.4f, 0.3f});
  part(f.handL, "Shield", k.box, plume, {-0.1f, 0.05f, 0.15f}, {0.06f, 0.7f, 0.5f});
  sword(f.handR, k.steel, 1.2f);
  return f.model;
}

UnitModel troll(GameObject* boss, const BattleContent::BossKind& kind) {
  const Kit& k = kit();
  auto skin = lit(kind.body);
  auto gold = lit(kind.accent);
  Frame frame;
  frame.hip = 0.7f;
  frame.torso = {0.85f, 0.9f, 0.65f};
  frame.head = 0.42f;
  frame.arm = 0.24f;
  frame.armLength = 1.15f;  // knuckles near the ground
  frame.leg = 0.3f;
  frame.shoulder = 0.55f;
  // The tapered torso mesh is used here, with one skin material for chest, limbs, legs and face.
  Figure f = figure(boss, 1.3f * kind.scale, frame, k.torso, skin, skin, skin, skin);
  // Hunched forward, a crown too small for its head.
  f.body->transform()->setLocalEulerAngles({18.0f, 0.0f, 0.0f});
  part(f.head, "Crown", k.ring, gold, {0.0f, 0.4f, 0.0f}, {0.32f, 0.5f, 0.32f});
  // A cone points up by default; the 90 degree turn about x aims it forward.
  part(f.head, "Nose", k.cone, skin, {0.0f, 0.2f, 0.22f}, {0.12f, 0.2f, 0.12f}, {90.0f, 0.0f, 0.0f});
  part(f.body, "Belt", k.disc, gold, {0.0f, 0.1f, 0.0f}, {0.9f, 0.1f, 0.7f});
  part(f.handR, "Rock", k.ball, k.iron, {0.0f, -0.1f, 0.1f}, Vector3(0.42f));
  part(f.handL, "Rock", k.ball, k.iron, {0.0f, -0.1f, 0.1f}, Vector3(0.3f));
  return f.model;
}

}  // namespace

// "idle" is the hub. Each run starts from it when its flag goes on and returns to it only when
// that same flag goes off, so changing from "run0" to "run1" needs "run0" cleared first. "attack0"
// interrupts any state, and the attack ends in "idle", from where a flag still set starts the run
// again. Legs mirror each other and each arm swings against the leg on its side. In the 0.5 attack
// the arm is highest at 0.225 and has come down by 0.35.
std::shared_ptr<const AnimatorController> UnitAnimations() {
  // Built on the first call; enemies and bosses all receive this same controller.
  static const std::shared_ptr<const AnimatorController> controller =
      AnimatorController::Builder()
          .boolean("run0")
          .boolean("run1")
          .boolean("run2")
          .trigger("attack0")
          .state("idle", 1.4f, true)
          .track("Body", AnimationTrack::rotZ(-2.0f, 2.0f))
          .track("ArmL", AnimationTrack::rotX(-4.0f, 4.0f))
          .track("ArmR", AnimationTrack::rotX(4.0f, -4.0f))
          .whenBool("run0", true, "run0")
          .whenBool("run1", true, "run1")
          .whenBool("run2", true, "run2")
          // An even jog.
          .state("run0", 0.6f, true)
          .track("LegL", AnimationTrack::rotX(-35.0f, 35.0f))
          .track("LegR", AnimationTrack::rotX(35.0f, -35.0f))
          .track("ArmL", AnimationTrack::rotX(30.0f, -30.0f))
          .track("ArmR", AnimationTrack::rotX(-30.0f, 30.0f))
          .track("Body", AnimationTrack::rotX(6.0f, 8.0f))
          .whenBool("run0", false, "idle")
          // A heavy, swaying tramp.
          .state("run1", 0.85f, true)
          .track("LegL", AnimationTrack::rotX(-25.0f, 25.0f))
          .track("LegR", AnimationTrack::rotX(25.0f, -25.0f))
          .track("ArmL", AnimationTrack::rotX(15.0f, -15.0f))
          .track("ArmR", AnimationTrack::rotX(-15.0f, 15.0f))
          .track("Body", AnimationTrack::rotZ(-7.0f, 7.0f))
          .whenBool("run1", false, "idle")
          // A quick skitter with flailing arms.
          .state("run2", 0.42f, true)
          .track("LegL", AnimationTrack::rotX(-42.0f, 42.0f))
          .track("LegR", AnimationTrack::rotX(42.0f, -42.0f))
          .track("ArmL", AnimationTrack::rotX(50.0f, -40.0f))
          .track("ArmR", AnimationTrack::rotX(-40.0f, 50.0f))
          .track("Head", AnimationTrack::rotZ(-10.0f, 10.0f))
          .whenBool("run2", false, "idle")
          // The weapon arm goes up and comes down on the target.
          .state("attack", 0.5f)
          .track("ArmR", AnimationTrack::rotation({{0.0f, Vector3(0.0f)},
                                                   {0.45f, Vector3(-150.0f, 0.0f, 0.0f)},
                                                   {0.7f, Vector3(-30.0f, 0.0f, 0.0f)},
                                                   {1.0f, Vector3(0.0f)}}))
          .track("Body", AnimationTrack::rotation({{0.0f, Vector3(0.0f)},
                                                   {0.45f, Vector3(-8.0f, 0.0f, 0.0f)},
                                                   {0.7f, Vector3(14.0f, 0.0f, 0.0f)},
                                                   {1.0f, Vector3(0.0f)}}))
          .atEnd("idle")
          .anyState()
          .onTrigger("attack0", "attack")
          .entry("idle")
          .build();
  return controller;
}

// Returns a model whose Animator is switched off, and the caller has to enable it before anything
// moves. Every branch fills in the model, so the root exists when the Animator is added.
UnitModel BuildEnemyModel(GameObject* unit, const BattleContent::EnemyKind& kind) {
  UnitModel m;
  if (kind.model == "brute") {
    m = brute(unit, kind);
  } else if (kind.model == "skeleton") {
    m = skeleton(unit, kind);
  } else if (kind.model == "bomber") {
    m = bomber(unit, kind);
  } else if (kind.model == "raider") {
    // A raider is the soldier figure without the shield.
    m = soldier(unit, kind, false);
  } else {
    // "soldier" shares this branch with unknown names, so the check keeps the warning for the
    // latter. A misspelt model still gives a usable unit.
    if (kind.model != "soldier")
      Debug::LogWarning("enemy model '" + kind.model + "' is unknown; a soldier stands in");
    m = soldier(unit, kind, true);
  }
  auto* animator = m.root->AddComponent<Animator>(UnitAnimations());
  // Switched on by the unit after its start wait, so that a group does not move in step.
  animator->setEnabled(false);
  return m;
}

// Unlike the enemy builder this leaves the Animator as it was added, so a boss needs no separate
// step to enable it.
UnitModel BuildBossModel(GameObject* boss, const BattleContent::BossKind& kind) {
  UnitModel m;
  if (kind.model == "knight") {
    m = knight(boss, kind);
  } else if (kind.model == "troll") {
    m = troll(boss, kind);
  } else {
    if (kind.model != "ogre")
      Debug::LogWarning("boss model '" + kind.model + "' is unknown; an ogre stands in");
    m = ogre(boss, kind);
  }
  m.root->AddComponent<Animator>(UnitAnimations());
  return m;
}

// The template's origin is the unit's hat point, so negative heights pull a hat down over the
// head. Sizes are fixed, not taken from the wearer: on a head of 0.38 the plain dome is 0.44 wide
// and tops the skull by about 0.01. Shapes other than the three named ones get that dome, without
// a warning.
GameObject* BuildHatTemplate(const std::string& id, const BattleContent::Hat& hat) {
  const Kit& k = kit();
  GameObject* t = GameObject::CreateTemplate("Hat_" + id);
  auto colour = lit(hat.colour);
  if (hat.shape == "horns") {
    part(t, "Band", k.disc, k.iron, {0.0f, -0.08f, 0.0f}, {0.4f, 0.08f, 0.4f});
    // Opposite turns about z lean the horns outward, the left tip to −x and the right to +x.
    part(t, "HornL", k.cone, colour, {-0.2f, 0.04f, 0.0f}, {0.09f, 0.3f, 0.09f}, {0.0f, 0.0f, 45.0f});
    part(t, "HornR", k.cone, colour, {0.2f, 0.04f, 0.0f}, {0.09f, 0.3f, 0.09f}, {0.0f, 0.0f, -45.0f});
  } else if (hat.shape == "cone") {
    part(t, "Hood", k.cone, colour, {0.0f, 0.05f, -0.02f}, {0.46f, 0.5f, 0.46f});
  } else if (hat.shape == "spark") {
    part(t, "Cap", k.dome, k.black, {0.0f, -0.06f, 0.0f}, {0.36f, 0.2f, 0.36f});
    part(t, "Wick", k.limb, k.wood, {0.0f, 0.1f, 0.0f}, {0.04f, 0.2f, 0.04f});
    // Unlit, so the spark keeps its full colour in shade. It starts at 0.18 and the wick ends at
    // 0.2, so the two overlap slightly.
    part(t, "Spark", k.ball, Material::Unlit(hat.colour), {0.0f, 0.24f, 0.0f}, Vector3(0.12f));
  } else {
    part(t, "Dome", k.dome, colour, {0.0f, -0.08f, 0.0f}, {0.44f, 0.3f, 0.44f});
    part(t, "Crest", k.box, colour, {0.0f, 0.02f, 0.0f}, {0.05f, 0.12f, 0.4f});
  }
  return t;
}

}  // namespace rp
