/*
 * Builds each enemy and boss found in the shipped battle content, stands them in a row and checks
 * the captured frame. A figure passes if the pixel at its body's position is not the background
 * colour, and the row passes if no two bodies share a colour. The units and models lists are
 * filled in step, so one index means the same figure in both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "app/Assets.h"
#include "app/scenes/content/BattleContent.h"
#include "app/scenes/models/UnitModels.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Every kind of attacker side by side, seen from the front: each one shows up, in colours of its own.
TEST(UnitModelsTest, EveryKindStandsApartInALineUp) {
  test::TestWorld world;
  auto window = test::OpenTestWindow(960, 400);
  ASSERT_TRUE(window) << Window::LastError();
  Renderer& renderer = world.engine().system<Renderer>();
  ASSERT_TRUE(renderer.attach(*window));

  const BattleContent content = BattleContent::Load(AssetDir() / "battle");
  std::vector<GameObject*> units;
  std::vector<UnitModel> models;
  float x = 0.0f;
  for (const auto& [id, kind] : content.enemies) {
    GameObject* unit = GameObject::Create(id);
    unit->transform()->setPosition(Vector3(x, 0.0f, 0.0f));
    const UnitModel m = BuildEnemyModel(unit, kind);
    // A hat is optional, but a kind that names one must have it in content.hats, as at() throws on
    // an unknown key.
    if (!kind.hat.empty()) {
      GameObject* hat = Instantiate(BuildHatTemplate(kind.hat, content.hats.at(kind.hat)), m.hatPoint);
      // Puts the hat's origin exactly on the hat point, whatever position the copy came with.
      hat->transform()->setLocalPosition(Vector3(0.0f));
    }
    m.root->GetComponent<Animator>()->setEnabled(true);
    units.push_back(unit);
    models.push_back(m);
    x += 2.6f;
  }
  for (const auto& [id, kind] : content.bosses) {
    // Bosses get 2.0 of extra room before them and 3.6 after, against 2.6 between ordinary
    // enemies.
    x += 2.0f;
    GameObject* boss = GameObject::Create(id);
    boss->transform()->setPosition(Vector3(x, 0.0f, 0.0f));
    models.push_back(BuildBossModel(boss, kind));
    units.push_back(boss);
    x += 3.6f;
  }
  GameObject* eye = GameObject::Create("Main Camera");
  eye->setTag("MainCamera");
  // The last boss stands at x - 3.6, because the loop adds that step after placing it, so half of
  // this is the middle of the row.
  eye->transform()->setPosition(Vector3(0.5f * (x - 3.6f), 3.2f, 17.0f));
  eye->transform()->LookAt(Vector3(0.5f * (x - 3.6f), 2.0f, 0.0f));
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 40.0f;
  camera->backgroundColor = Color::Rgb(168, 214, 240);
  world.frames(20);
  const ImageRGBA image = renderer.captureFrame();
  if (const char* out = std::getenv("RAMPARTO_LINEUP_PNG")) ImageFile::WritePng(image, out);

  std::set<std::tuple<int, int, int>> bodies;
  for (std::size_t i = 0; i < units.size(); ++i) {
    // The chest of each figure is drawn in its own colour.
    GameObject* unit = units[i];
    ASSERT_NE(models[i].body, nullptr);
    const Color c = models[i].body->material()->color;
    // Colours are compared as whole numbers out of 255, so two that differ by less than one step
    // can count as the same.
    bodies.insert({int(c.r * 255), int(c.g * 255), int(c.b * 255)});
    const Vector3 screen = camera->WorldToScreenPoint(models[i].body->transform()->position());
    // Turns the bottom-up screen y into a top-down image row.
    const int px = static_cast<int>(screen.x), py = image.height - 1 - static_cast<int>(screen.y);
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(py) * image.width + px) * 4];
    EXPECT_FALSE(p[0] == 168 && p[1] == 214 && p[2] == 240) << unit->name() << " is not drawn";
  }
  // A set drops duplicates, so a shared colour makes it smaller than the list of units.
  EXPECT_EQ(bodies.size(), units.size()) << "two kinds share a body colour";
}

}  // namespace
}  // namespace rp
