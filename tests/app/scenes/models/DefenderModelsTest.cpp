/*
 * Lines up sword warriors of levels 1 to 21, a spear thrower and an archer, renders them into a
 * real window and checks the picture and the equipment. The figures come from DefenderModels, and
 * the colours and equipment from the shipped defender content. The bodies list feeds the pixel
 * check on the captured frame, while the warriors list feeds a comparison of neighbouring levels
 * that needs no pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/Assets.h"
#include "app/scenes/content/DefenderContent.h"
#include "app/scenes/models/DefenderModels.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/defenders/WarriorAttack_1.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// What a player sees of a sword warrior's equipment: the body material and the weapons in its hands.
std::pair<const Material*, std::set<std::size_t>> look(const WarriorAttack_1& w) {
  // Holds indices into the weapon list, so two warriors compare alike only if their lists were
  // filled in the same order.
  std::set<std::size_t> shown;
  for (std::size_t i = 0; i < w._warriorAmmunition.size(); ++i)
    if (w._warriorAmmunition[i]->activeSelf()) shown.insert(i);
  // The material is compared by address, and a change in either the material or the set of weapons
  // makes two looks differ.
  return {w._skinMesh->material().get(), shown};
}

// The sword row at every equipment level side by side, a spear thrower and an archer at the end: every
// figure is drawn, and each level looks different from the one before.
TEST(DefenderModelsTest, EveryEquipmentLevelShowsAndDiffersFromTheOneBefore) {
  test::TestWorld world;
  auto window = test::OpenTestWindow(1600, 300);
  ASSERT_TRUE(window) << Window::LastError();
  Renderer& renderer = world.engine().system<Renderer>();
  ASSERT_TRUE(renderer.attach(*window));

  const DefenderContent content = DefenderContent::Load(AssetDir() / "defenders");
  DefenderModels models;
  std::vector<std::shared_ptr<Material>> materials;
  // The materials are made once and handed to each warrior, so an equal address in look() means
  // the same entry of this list.
  for (const Color& c : content.sword.materials) materials.push_back(Material::Lit(c));
  std::vector<WarriorAttack_1*> warriors;
  std::vector<MeshRenderer*> bodies;
  float x = 0.0f;
  for (int level = 1; level <= 21; ++level, x += 1.5f) {
    GameObject* unit = GameObject::Create("Sword" + std::to_string(level));
    unit->transform()->setPosition(Vector3(x, 0.0f, 0.0f));
    unit->transform()->setRotation(math::LookRotation(Vector3(0.0f, 0.0f, -1.0f)));  // facing the camera
    const DefenderModels::Figure f = models.swordWarrior(unit, materials.front());
    auto* w = unit->AddComponent<WarriorAttack_1>();
    w->_skinMesh = f.body;
    w->_upgradeMaterials = materials;
    w->equipment = content.sword.equipment;
    for (GameObject* weapon : f.weapons) w->_warriorAmmunition.emplace_back(weapon);
    w->warrior_Level = level;
    // Called by hand once the materials, equipment, weapons and level are set, since no frame has
    // run yet to do it.
    w->CheckWarriorAmmunition();
    warriors.push_back(w);
    bodies.push_back(f.body);
  }
  for (int kind = 0; kind < 2; ++kind, x += 1.5f) {
    GameObject* unit = GameObject::Create(kind == 0 ? "Spear" : "Archer");
    unit->transform()->setPosition(Vector3(x, 0.0f, 0.0f));
    unit->transform()->setRotation(math::LookRotation(Vector3(0.0f, 0.0f, -1.0f)));
    auto material = Material::Lit(kind == 0 ? content.spear.materials[0] : content.archers.materials[0]);
    const DefenderModels::Figure f =
        kind == 0 ? models.spearThrower(unit, material) : models.archer(unit, material);
    EXPECT_NE(f.animator, nullptr);
    EXPECT_NE(f.release, nullptr);
    bodies.push_back(f.body);
  }
  GameObject* eye = GameObject::Create("Main Camera");
  eye->setTag("MainCamera");
  // After both loops x is one step past the last figure: 23 figures at 1.5 apart give 34.5, so the
  // camera stands at 16.5, midway between 0 and 33.
  eye->transform()->setPosition(Vector3(0.5f * (x - 1.5f), 1.8f, -24.0f));
  eye->transform()->LookAt(Vector3(0.5f * (x - 1.5f), 1.4f, 0.0f));
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 22.0f;
  camera->backgroundColor = Color::Rgb(168, 214, 240);
  world.frames(10);
  const ImageRGBA image = renderer.captureFrame();
  // Setting the variable to a path keeps the picture for a look by eye; the checks are the same
  // without it.
  if (const char* out = std::getenv("RAMPARTO_DEFENDERS_PNG")) ImageFile::WritePng(image, out);

  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Vector3 screen = camera->WorldToScreenPoint(bodies[i]->transform()->position());
    // Screen y counts up from the bottom while image rows count down from the top, so y 0 becomes
    // row height - 1.
    const int px = static_cast<int>(screen.x), py = image.height - 1 - static_cast<int>(screen.y);
    // Guards the pixel index below, and stops the test if a figure falls outside the picture.
    ASSERT_TRUE(px >= 0 && px < image.width && py >= 0 && py < image.height) << "figure " << i;
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(py) * image.width + px) * 4];
    // These are the three channels of the camera's background colour; a pixel that matches them
    // all means nothing covers the body's position.
    EXPECT_FALSE(p[0] == 168 && p[1] == 214 && p[2] == 240) << "figure " << i << " is not drawn";
  }
  // Index i holds level i + 1, so the pair compared here is levels i and i + 1, as the message
  // says.
  for (std::size_t i = 1; i < warriors.size(); ++i)
    EXPECT_NE(look(*warriors[i]), look(*warriors[i - 1]))
        << "levels " << i << " and " << i + 1 << " look alike";
}

}  // namespace
}  // namespace rp
