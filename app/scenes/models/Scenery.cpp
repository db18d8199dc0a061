/*
 * Puts together the static world of the battle from tinted primitive meshes. BuildScenery makes
 * one Kit of meshes and materials, writes light and fog settings to the renderer, then places
 * ground, trees, rocks and the camera in world space. AddCastleModel hangs the castle's pieces
 * under the object it is given, using a Kit of its own. GroundHeight shapes both the ground mesh
 * and the height at which trees stand, so the two must keep using the same function.
 */
#include "app/scenes/models/Scenery.h"

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"

namespace rp {

namespace {

// World height of the level field; rocks, trees, blob shadows and the camera's aim are set from
// it.
constexpr float kGround = -0.8f;
// The meadow and the road lie just above the ground so that they never flicker through it.
constexpr float kMeadowLift = 0.02f;
// Higher than the meadow because the road lies across it.
constexpr float kRoadLift = 0.04f;
constexpr float kWallHeight = 3.6f;

// Shared meshes and materials: every unit of a kind is drawn in the same instanced batches.
struct Kit {
  std::shared_ptr<Mesh> box = MeshBuilder::Box();
  // The plain cylinders and cones have radius 0.5 and height 1, so the size given to AddPart reads
  // as the part's full width and height.
  std::shared_ptr<Mesh> cylinder = MeshBuilder::Cylinder(0.5f, 1.0f, 8);
  std::shared_ptr<Mesh> tower = MeshBuilder::Cylinder(0.5f, 1.0f, 10);
  std::shared_ptr<Mesh> cone = MeshBuilder::Cone(0.5f, 1.0f, 8);
  std::shared_ptr<Mesh> spire = MeshBuilder::Cone(0.5f, 1.0f, 10);
  std::shared_ptr<Mesh> body = MeshBuilder::TaperedCylinder(0.5f, 0.38f, 1.0f, 7);
  std::shared_ptr<Mesh> head = MeshBuilder::Icosphere(0.5f, 1);
  std::shared_ptr<Mesh> helmet = MeshBuilder::Sphere(0.5f, 8, 4);
  std::shared_ptr<Mesh> roof = MeshBuilder::Roof();
  std::shared_ptr<Mesh> ring = MeshBuilder::Ring(0.8f, 1.0f, 32);
  std::shared_ptr<Mesh> bow = MeshBuilder::Torus(0.5f, 0.06f, 12, 4);
  std::shared_ptr<Mesh> rock = MeshBuilder::Roughen(*MeshBuilder::Icosphere(0.5f, 1), 0.09f, 7);
  std::shared_ptr<Mesh> foliage = MeshBuilder::Roughen(*MeshBuilder::Cone(0.5f, 1.0f, 7), 0.05f, 3);

  std::shared_ptr<Material> grass = Material::Lit(Color::Rgb(112, 170, 78));
  std::shared_ptr<Material> meadow = Material::Lit(Color::Rgb(128, 184, 86));
  std::shared_ptr<Material> dirt = Material::Lit(Color::Rgb(196, 164, 112));
  std::shared_ptr<Material> stone = Material::Lit(Color::Rgb(206, 198, 182));
  std::shared_ptr<Material> stoneDark = Material::Lit(Color::Rgb(150, 144, 134));
  std::shared_ptr<Material> roofRed = Material::Lit(Color::Rgb(186, 62, 52));
  std::shared_ptr<Material> wood = Material::Lit(Color::Rgb(130, 88, 52));
  std::shared_ptr<Material> woodDark = Material::Lit(Color::Rgb(92, 62, 40));
  std::shared_ptr<Material> leaves = Material::Lit(Color::Rgb(58, 128, 64));
  std::shared_ptr<Material> leavesLight = Material::Lit(Color::Rgb(88, 156, 70));
  std::shared_ptr<Material> rockGrey = Material::Lit(Color::Rgb(138, 138, 146));
  std::shared_ptr<Material> skin = Material::Lit(Color::Rgb(236, 192, 150));
  std::shared_ptr<Material> steel = Material::Lit(Color::Rgb(196, 204, 214));
  std::shared_ptr<Material> trousers = Material::Lit(Color::Rgb(70, 60, 56));
  std::shared_ptr<Material> blue = Material::Lit(Color::Rgb(52, 104, 214));
  std::shared_ptr<Material> teal = Material::Lit(Color::Rgb(40, 160, 170));
  std::shared_ptr<Material> green = Material::Lit(Color::Rgb(60, 150, 60));
  std::shared_ptr<Material> gold = Material::Lit(Color::Rgb(236, 190, 60));
  std::shared_ptr<Material> red = Material::Lit(Color::Rgb(204, 48, 44));
  std::shared_ptr<Material> darkRed = Material::Lit(Color::Rgb(120, 32, 36));
  std::shared_ptr<Material> ogre = Material::Lit(Color::Rgb(150, 176, 84));
  std::shared_ptr<Material> purple = Material::Lit(Color::Rgb(112, 62, 140));
  std::shared_ptr<Material> gate = Material::Lit(Color::Rgb(70, 52, 40));
  std::shared_ptr<Material> marker = Material::Unlit(Color::Rgb(255, 214, 60));
};

// The object has no parent, so the position is in world space. The turn is about the vertical axis
// only and the scale is uniform.
GameObject* Root(const char* name, const Vector3& position, float yawDegrees = 0.0f, float scale = 1.0f) {
  GameObject* root = GameObject::Create(name);
  root->transform()->setPosition(position);
  root->transform()->setEulerAngles(Vector3(0.0f, yawDegrees, 0.0f));
  root->transform()->setLocalScale(Vector3(scale));
  return root;
}

void Tree(const Kit& kit, const Vector3& position, float size) {
  // The turn is derived from x, so trees differ from each other but look the same on each run: x 9
  // gives 333 degrees.
  GameObject* root = Root("Tree", position, position.x * 37.0f, size);
  MeshRenderer* trunk =
      Model::AddPart(root, "Trunk", kit.cylinder, kit.wood, {0, 0.6f, 0}, {}, {0.35f, 1.2f, 0.35f});
  trunk->castsBlobShadow = true;
  // The crown is 2 units wide before scaling, so 1.1 times the size reaches just past its edge.
  trunk->blobShadowRadius = 1.1f * size;
  Model::AddPart(root, "Crown", kit.foliage, kit.leaves, {0, 1.9f, 0}, {}, {2.0f, 2.0f, 2.0f});
  // The foliage cone has seven sides, so a 30 degree turn keeps the top's edges from lining up
  // with the crown's.
  Model::AddPart(root, "Top", kit.foliage, kit.leavesLight, {0, 3.0f, 0}, {0, 30, 0}, {1.4f, 1.6f, 1.4f});
}

void Rock(const Kit& kit, const Vector3& position, const Vector3& size) {
  GameObject* root = Root("Rock", position, position.z * 53.0f);
  // Centred at 0.3 of its height instead of half, the stone sinks into the ground: a height of 1
  // spans about -0.2 to 0.8 before roughening.
  Model::AddPart(root, "Stone", kit.rock, kit.rockGrey, {0, size.y * 0.3f, 0}, {}, size);
}

// A round tower with a pointed roof and a flag.
void Tower(const Kit& kit, GameObject* castle, const Vector3& at, float radius, float height) {
  // Lifted by half the height so that it stands on `at`: radius 1.8 and height 5.5 give a body 3.6
  // wide from 0 to 5.5.
  Model::AddPart(castle, "Tower", kit.tower, kit.stone, at + Vector3(0, height * 0.5f, 0), {},
                 {radius * 2.0f, height, radius * 2.0f});
  Model::AddPart(castle, "TowerRim", kit.tower, kit.stoneDark, at + Vector3(0, height + 0.2f, 0), {},
                 {radius * 2.3f, 0.4f, radius * 2.3f});
  // Wider than the rim (2.5 against 2.3 radii), so the roof overhangs it.
  Model::AddPart(castle, "TowerRoof", kit.spire, kit.roofRed, at + Vector3(0, height + 1.6f, 0), {},
                 {radius * 2.5f, 2.6f, radius * 2.5f});
  Model::AddPart(castle, "Pole", kit.cylinder, kit.woodDark, at + Vector3(0, height + 3.4f, 0), {},
                 {0.08f, 1.4f, 0.08f});
  // The flag is 0.8 long and centred 0.45 out, so it starts at z 0.05, right beside the pole's
  // 0.04 radius.
  Model::AddPart(castle, "Flag", kit.box, kit.blue, at + Vector3(0, height + 3.75f, 0.45f), {},
                 {0.05f, 0.5f, 0.8f});
}

void CastleModel(const Kit& kit, GameObject* castle) {
  // The front wall across the field, with a gate in the middle.
  const float wallHeight = kWallHeight;
  // Each wall is 10 long, covering z 2.5 to 12.5 on its side; the gatehouse fills the 5 units left
  // between them.
  for (float z : {-7.5f, 7.5f}) {
    Model::AddPart(castle, "Wall", kit.box, kit.stone, {0, wallHeight * 0.5f, z}, {},
                   {1.6f, wallHeight, 10.0f});
    for (int i = 0; i < 6; ++i) {
      // Six merlons, 0.8 wide and 1.7 apart, run from 4.2 before the wall's centre to 4.3 past it,
      // leaving gaps of 0.9 and staying within the wall's ends.
      const float cz = z - 4.2f + static_cast<float>(i) * 1.7f;
      Model::AddPart(castle, "Merlon", kit.box, kit.stoneDark, {0.55f, wallHeight + 0.3f, cz}, {},
                     {0.5f, 0.6f, 0.8f});
    }
  }
  Model::AddPart(castle, "Gatehouse", kit.box, kit.stone, {0, 2.6f, 0}, {}, {2.4f, 5.2f, 5.0f});
  // The quarter turn lays the 5.4 side along z, so the roof overhangs the 5.0 wide gatehouse by
  // 0.2 at each end.
  Model::AddPart(castle, "GateRoof", kit.roof, kit.roofRed, {0, 6.1f, 0}, {0, 90, 0}, {5.4f, 1.8f, 2.8f});
  // The gatehouse front is at x 1.2; the gate reaches 1.27, so it stands proud of the stone and
  // does not flicker into it.
  Model::AddPart(castle, "Gate", kit.box, kit.gate, {1.22f, 1.3f, 0}, {}, {0.1f, 2.6f, 2.2f});
  // The catapult's platform behind the wall, level with the wall walk.
  Model::AddPart(castle, "Platform", kit.box, kit.stoneDark, {-2.4f, wallHeight * 0.5f, -7.0f}, {},
                 {3.4f, wallHeight, 3.6f});
  Tower(kit, castle, {0, 0, -12.5f}, 1.8f, 5.5f);
  Tower(kit, castle, {0, 0, 12.5f}, 1.8f, 5.5f);
  // The inner towers cover z 2.0 to 4.4 on each side, which hides the joint between wall and
  // gatehouse at 2.5.
  Tower(kit, castle, {0, 0, -3.2f}, 1.2f, 6.2f);
  Tower(kit, castle, {0, 0, 3.2f}, 1.2f, 6.2f);
}

// Height above kGround at a world position. The level part is x -24 to 40 and z 7 to 35; `outside`
// is the largest overshoot past those edges, and zero within them.
float GroundHeight(float x, float z) {
  // Flat where the battle is, rolling hills around it.
  const float outside = std::max({7.0f - z, z - 35.0f, -24.0f - x, x - 40.0f, 0.0f});
  // The slope stops growing at 4 and the sine scales it by 0.5 to 1. At x 0, z 3, `outside` is 4,
  // so 1.4 times about 0.87 gives a hill of 1.22.
  const float hills = std::min(outside * 0.35f, 4.0f) * (0.75f + 0.25f * std::sin(x * 0.31f + z * 0.17f));
  const float ripple = outside > 0.0f ? 0.15f * std::sin(x * 0.9f) * std::cos(z * 0.7f) : 0.0f;
  return ripple + hills;
}

}  // namespace

void BuildScenery() {
  const Kit kit;
  // A reference to the renderer's own settings, so the writes below take effect there directly.
  RenderSettings& look = Engine::Current().system<Renderer>().settings();
  look.sunDirection = Vector3(0.55f, -0.75f, -0.35f);
  // Level with the road, the highest of the flat layers, so shadows are not buried under the road
  // or the meadow.
  look.blobShadowHeight = kGround + kRoadLift;
  look.blobShadowStrength = 0.5f;
  look.fog = true;
  look.fogColor = Color::Rgb(168, 214, 240);
  look.fogStart = 55.0f;
  // Well short of the camera's far plane at 300, so distant ground has faded into the fog before
  // it is clipped.
  look.fogEnd = 140.0f;

  GameObject* ground = Root("Ground", Vector3(8.0f, kGround, 21.0f));
  // The mesh is centred on its object, so the lambda adds the object's x 8 and z 21 to sample
  // GroundHeight in world coordinates. Moving the ground means changing both places.
  Model::AddPart(ground, "Grass",
                 MeshBuilder::Plane(120.0f, 80.0f, 48, 32,
                                    [](float x, float z) { return GroundHeight(x + 8.0f, z + 21.0f); }),
                 kit.grass);
  // The road the enemies march along, and the meadow of the field.
  Model::AddPart(ground, "Meadow", MeshBuilder::Plane(50.0f, 28.0f), kit.meadow, {2.0f, kMeadowLift, 0});
  // Under the ground's offset the road spans x -15 to 37 and z 18.5 to 23.5, inside the level
  // part, as a flat plane must be.
  Model::AddPart(ground, "Road", MeshBuilder::Plane(52.0f, 5.0f), kit.dirt, {3.0f, kRoadLift, 0});

  for (const Vector3& p : {Vector3(-8, 0, 4), Vector3(0, 0, 3), Vector3(9, 0, 4.5f), Vector3(18, 0, 3),
                           Vector3(27, 0, 4), Vector3(-6, 0, 38), Vector3(4, 0, 39), Vector3(14, 0, 37.5f),
                           Vector3(24, 0, 39), Vector3(33, 0, 37), Vector3(40, 0, 12), Vector3(42, 0, 26),
                           Vector3(46, 0, 19), Vector3(-30, 0, 6), Vector3(-32, 0, 36)}) {
    // Sunk by 0.1 so that the trunk's foot does not hover over a slope. The sine gives sizes from
    // 0.6 to 1.2; a tree at x 0 gets 0.9.
    Tree(kit, Vector3(p.x, kGround + GroundHeight(p.x, p.z) - 0.1f, p.z), 0.9f + 0.3f * std::sin(p.x * 1.7f));
  }
  Rock(kit, Vector3(-2.0f, kGround, 5.0f), Vector3(1.6f, 1.0f, 1.3f));
  Rock(kit, Vector3(12.0f, kGround, 37.0f), Vector3(2.2f, 1.4f, 1.8f));
  Rock(kit, Vector3(30.0f, kGround, 5.5f), Vector3(1.2f, 0.8f, 1.0f));
  Rock(kit, Vector3(20.0f, kGround, 37.5f), Vector3(0.9f, 0.6f, 0.9f));

  GameObject* eye = Root("Main Camera", Vector3(-37.0f, 21.0f, 21.0f));
  eye->setTag("MainCamera");
  // Needs the position set by Root first, since the direction is taken from there.
  eye->transform()->LookAt(Vector3(3.0f, kGround, 21.0f));
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 44.0f;
  camera->farClipPlane = 300.0f;
  // Same as the fog, so faded ground and empty sky meet without an edge.
  camera->backgroundColor = look.fogColor;
}

void AddCastleModel(GameObject* castle) {
  // The pieces are placed relative to `castle`, so it can stand and turn anywhere. The temporary
  // Kit builds a full set of meshes and materials on each call.
  CastleModel(Kit{}, castle);
}

}  // namespace rp
