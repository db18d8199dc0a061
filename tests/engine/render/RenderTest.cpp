/*
 * Renders small scenes into a window and reads pixels back to see what reached the picture. A test
 * usually places a camera, adds objects, calls render(), and probes pixels found with
 * WorldToScreenPoint, so the expected places come from the camera and not from fixed numbers.
 * Overlay tests use window pixels counted from the top left instead. Renderer statistics show how
 * objects were grouped into draws and what is held on the GPU. Tests without a window check that
 * the same calls end quietly when there is no GL context.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/ImageFile.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::Near;
using test::Pixel;
using test::PixelAt;
using test::PixelAtScreen;

// Stands for "nothing was drawn here"; objects need colours clearly different from it for the
// probes to tell them apart.
const Color kBackground = Color::Rgb(20, 30, 60);

// The box is a unit cube, so size gives its edge lengths and the faces lie half of that away from
// position.
MeshRenderer* AddBox(const Vector3& position, std::shared_ptr<Material> material,
                     const Vector3& size = Vector3(1)) {
  GameObject* object = GameObject::Create("box");
  object->transform()->setPosition(position);
  object->transform()->setLocalScale(size);
  return object->AddComponent<MeshRenderer>(MeshBuilder::Box(), std::move(material));
}

void ExpectBackgroundCorners(const ImageRGBA& image) {
  // The last column and row are width − 1 and height − 1. Bare corners show that the clear colour
  // filled the picture and that no object spilled over it.
  for (auto [x, y] :
       {std::pair{0, 0}, {image.width - 1, 0}, {0, image.height - 1}, {image.width - 1, image.height - 1}})
    EXPECT_TRUE(Near(PixelAt(image, x, y), kBackground)) << "corner " << x << "," << y;
}

class RenderTest : public test::RenderFixture {};

// Both kinds of GL context draw the same lit cube.
class LitCubeTest : public test::RenderFixture, public ::testing::WithParamInterface<GlApi> {
 protected:
  // Replaces the fixture's own set-up so that the window opens with the kind of context the
  // parameter names.
  void SetUp() override { openWindow(GetParam()); }
};

TEST_P(LitCubeTest, TheFaceTowardsTheSunIsBrighterThanASide) {
  // The camera stands above and in front of the cube, so both the top and the front face are in
  // view.
  Camera* camera = addCamera(Vector3(0, 3, -4), Vector3(0), kBackground);
  AddBox(Vector3(0), Material::Lit(Color::Rgb(200, 60, 50)));
  // The sun shines straight down: the top faces it fully, while the front is edge-on to it and has
  // to get its brightness from the ambient light.
  renderer().settings().sunDirection = Vector3(0, -1, 0);
  const ImageRGBA image = render();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);

  // These are the centres of the top and front faces, half a unit from the cube's middle and well
  // away from any edge.
  const Pixel top = PixelAtScreen(image, camera->WorldToScreenPoint(Vector3(0, 0.5f, 0)));
  const Pixel front = PixelAtScreen(image, camera->WorldToScreenPoint(Vector3(0, 0, -0.5f)));
  EXPECT_GT(top.brightness(), front.brightness() + 60);
  EXPECT_GT(front.brightness(), 40) << "the side still gets the ambient light";
  EXPECT_GT(top.r, top.g + 60) << "the cube is red";
  ExpectBackgroundCorners(image);
}

INSTANTIATE_TEST_SUITE_P(Contexts, LitCubeTest, ::testing::Values(GlApi::Gles, GlApi::Desktop),
                         [](const auto& p) { return p.param == GlApi::Gles ? "Gles" : "Desktop"; });

TEST_F(RenderTest, ObjectsAppearWhereTheCameraProjectsThem) {
  Camera* camera = addCamera(Vector3(0, 0, -8), Vector3(0), kBackground);
  const struct {
    Vector3 position;
    Color color;
  } boxes[] = {{{2.0f, 0, 0}, Color::Rgb(255, 0, 0)},
               {{0, 1.5f, 0}, Color::Rgb(0, 255, 0)},
               {{-2.0f, -1.0f, 1.0f}, Color::Rgb(0, 0, 255)}};
  // Unlit materials show their exact colour, so each probe can be compared directly without
  // working out any light.
  for (const auto& b : boxes) AddBox(b.position, Material::Unlit(b.color), Vector3(0.6f));
  const ImageRGBA image = render();
  for (const auto& b : boxes) {
    const Vector3 screen = camera->WorldToScreenPoint(b.position);
    EXPECT_TRUE(Near(PixelAtScreen(image, screen), b.color)) << b.position.x << "," << b.position.y;
  }
  // +x is on the right half of the picture, +y on the upper half.
  EXPECT_GT(camera->WorldToScreenPoint(boxes[0].position).x, kWidth / 2.0f);
  // World up must be up in the picture as well. Without this a camera and a probe that were
  // flipped in the same way would still agree with each other.
  EXPECT_GT(camera->WorldToScreenPoint(boxes[1].position).y, kHeight / 2.0f);
}

TEST_F(RenderTest, ADashedLineAlternatesLineColourAndBackgroundAlongIt) {
  Camera* camera = addCamera(Vector3(0, 0, -6), Vector3(0), kBackground);
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->width = 0.2f;
  line->color = Color::Rgb(255, 255, 255);
  line->style = LineStyle::Dashed;
  line->dashLength = 0.5f;
  line->gapLength = 0.5f;
  // A bend inside a dash: the pattern runs on along the whole line, not per segment.
  line->SetPositions({Vector3(-2, 0, 0), Vector3(-0.3f, 0, 0), Vector3(2, 0, 0)});
  const ImageRGBA image = render();
  // One dash and one gap make 1 unit. Starting at x = −2, the dashes have their middles at −1.75,
  // −0.75, 0.25 and 1.25 and the gaps half a unit further on. If the pattern restarted at the
  // corner at −0.3, a dash would cover the gap probe at −0.25.
  for (int k = 0; k < 4; ++k) {
    const float dash = -2.0f + static_cast<float>(k) + 0.25f;
    const float gap = dash + 0.5f;
    EXPECT_TRUE(Near(PixelAtScreen(image, camera->WorldToScreenPoint(Vector3(dash, 0, 0))), line->color))
        << "dash at x=" << dash;
    EXPECT_TRUE(Near(PixelAtScreen(image, camera->WorldToScreenPoint(Vector3(gap, 0, 0))), kBackground))
        << "gap at x=" << gap;
  }
  // Above and below the line's width: background.
  EXPECT_TRUE(Near(PixelAtScreen(image, camera->WorldToScreenPoint(Vector3(0.25f, 0.3f, 0))), kBackground));
}

TEST_F(RenderTest, ASolidLineCoversItsWholeLength) {
  Camera* camera = addCamera(Vector3(0, 0, -6), Vector3(0), kBackground);
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->width = 0.2f;
  line->color = Color::Rgb(255, 200, 0);
  line->SetPositions({Vector3(-2, 0, 0), Vector3(2, 0, 0)});
  const ImageRGBA image = render();
  // The probes run from −1.9 to about 1.9 and stay 0.1 inside the ends, so no probe falls on the
  // edge of the line.
  for (float x = -1.9f; x < 2.0f; x += 0.2f)
    EXPECT_TRUE(Near(PixelAtScreen(image, camera->WorldToScreenPoint(Vector3(x, 0, 0))), line->color)) << x;
  // The same scene is drawn again with the component disabled, so the line must be gone at the
  // next frame.
  line->setEnabled(false);
  const ImageRGBA hidden = render();
  EXPECT_TRUE(Near(PixelAtScreen(hidden, camera->WorldToScreenPoint(Vector3(0, 0, 0))), kBackground));
}

// Screen-space fills: which of three probe points a filled rectangle covers.
struct FillCase {
  const char* name;
  FillMethod fill;
  // Share of the rectangle to fill, from 0 to 1. FillMethod::None ignores it: the Whole case
  // passes 0.3 and still expects full cover.
  float amount;
  bool clockwise;
  bool topLeft, topRight, bottomRight;
};

class OverlayFillTest : public test::RenderFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(OverlayFillTest, CoversThePartOfTheRectangleItFills) {
  const FillCase& c = GetParam();
  addCamera(Vector3(0, 0, -5), Vector3(0), kBackground);
  // The rectangle spans x 20 to 140 and y 20 to 100, with its centre at (80, 60).
  ScreenQuad quad;
  quad.x = 20;
  quad.y = 20;
  quad.width = 120;
  quad.height = 80;
  quad.color = Color::Rgb(40, 220, 90);
  quad.fill = c.fill;
  quad.fillAmount = c.amount;
  quad.fillClockwise = c.clockwise;
  // The UI fills the layer during the frame, after the Display cleared it.
  struct Filler : Behaviour {
    // Set by the test after AddComponent and before the first frame, so LateUpdate pushes the
    // finished quad.
    ScreenQuad quad;
    void LateUpdate() override { Engine::Current().system<Display>().overlay().push_back(quad); }
  };
  GameObject::Create("ui")->AddComponent<Filler>()->quad = quad;
  const ImageRGBA image = render();
  // Probes a quarter of the way in from each corner (window pixels from the top left).
  auto covered = [&](int x, int y) { return Near(PixelAt(image, x, y), quad.color); };
  // A quarter of 120 × 80 is 30 × 20, so the top left probe is (20 + 30, 20 + 20) = (50, 40). The
  // bottom left corner is not probed.
  EXPECT_EQ(covered(50, 40), c.topLeft);
  EXPECT_EQ(covered(110, 40), c.topRight);
  EXPECT_EQ(covered(110, 80), c.bottomRight);
  EXPECT_TRUE(Near(PixelAt(image, 5, 5), kBackground));
}

// A half horizontal fill ends at x = 80, between the probes at 50 and 110. Radial fills start at
// the top centre: a quarter covers the top right when clockwise and the top left otherwise, and a
// clockwise half covers the whole right side.
INSTANTIATE_TEST_SUITE_P(
    Fills, OverlayFillTest,
    ::testing::Values(
        FillCase{"Whole", FillMethod::None, 0.3f, true, true, true, true},
        FillCase{"HorizontalHalf", FillMethod::Horizontal, 0.5f, true, true, false, false},
        FillCase{"HorizontalFull", FillMethod::Horizontal, 1.0f, true, true, true, true},
        FillCase{"HorizontalEmpty", FillMethod::Horizontal, 0.0f, true, false, false, false},
        FillCase{"RadialQuarterClockwise", FillMethod::Radial360, 0.25f, true, false, true, false},
        FillCase{"RadialQuarterCounterClockwise", FillMethod::Radial360, 0.25f, false, true, false, false},
        FillCase{"RadialHalfClockwise", FillMethod::Radial360, 0.5f, true, false, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RenderTest, OverlayImagesAreUploadedAgainWhenTheirVersionChanges) {
  addCamera(Vector3(0, 0, -5), Vector3(0), kBackground);
  auto image = std::make_shared<ImageRGBA>();
  image->width = 2;
  image->height = 1;
  image->pixels = {255, 0, 0, 255, 0, 0, 255, 255};  // red | blue
  struct Painter : Behaviour {
    // Points to the test's own picture, not to a copy, so later changes to its pixels and version
    // reach the renderer through the same object.
    std::shared_ptr<const ImageRGBA> image;
    void LateUpdate() override {
      ScreenQuad q;
      q.x = 0;
      q.y = 0;
      q.width = 160;
      q.height = 120;
      q.image = image;
      Engine::Current().system<Display>().overlay().push_back(q);
    }
  };
  GameObject::Create("ui")->AddComponent<Painter>()->image = image;
  ImageRGBA frame = render();
  // The two pixels are stretched over 160 columns, 80 each, so x = 10 lies in the red one and x =
  // 150 in the blue one.
  EXPECT_GT(PixelAt(frame, 10, 60).r, 200);
  EXPECT_GT(PixelAt(frame, 150, 60).b, 200);

  // Both pixels turn green but the version stays as it was. Code that edits a picture has to raise
  // the version itself, or the old upload goes on being drawn.
  image->pixels = {0, 255, 0, 255, 0, 255, 0, 255};
  frame = render();
  EXPECT_GT(PixelAt(frame, 10, 60).r, 200) << "same version: the upload is reused";
  image->version++;
  frame = render();
  EXPECT_GT(PixelAt(frame, 10, 60).g, 200);
  EXPECT_LT(PixelAt(frame, 10, 60).r, 50);

  // Pixels that do not match the size: reported once, drawn as a plain (white) rectangle.
  image->pixels.resize(3);
  // Three bytes remain where 2 × 1 × 4 = 8 are needed. The version is raised so that the renderer
  // looks at the pixels again instead of reusing the green upload.
  image->version++;
  frame = render();
  // A second frame with the same bad picture must not add another log line; the count below
  // expects one report for both frames.
  render();
  EXPECT_TRUE(Near(PixelAt(frame, 10, 60), Color::Rgb(255, 255, 255)));
  int reports = 0;
  for (const auto& line : log.lines()) reports += line.find("not a picture") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1);
}

TEST_F(RenderTest, MeshesAndPicturesNoLongerDrawnLeaveTheGpuAndReturnWhenDrawnAgain) {
  Camera* camera = addCamera(Vector3(0, 0, -4), Vector3(0), kBackground);
  MeshRenderer* box = AddBox(Vector3(0), Material::Unlit(Color::Rgb(0, 200, 0)));
  auto picture = std::make_shared<ImageRGBA>();
  picture->width = picture->height = 1;
  picture->pixels = {255, 255, 255, 255};
  // The texture is one white pixel, which leaves the material's green as it is while giving the
  // renderer one texture to hold.
  box->material()->texture = picture;
  render();
  EXPECT_EQ(renderer().residentMeshes(), 1u);
  EXPECT_EQ(renderer().residentTextures(), 1u);

  box->setEnabled(false);
  // Nothing uses the mesh or the texture during these frames, so both counts must fall to 0
  // although the objects themselves still exist.
  world.frames(400);  // several seconds of frames
  EXPECT_EQ(renderer().residentMeshes(), 0u);
  EXPECT_EQ(renderer().residentTextures(), 0u);

  box->setEnabled(true);
  // Drawing the box again must bring its data back to the GPU without any call from the game's
  // side.
  EXPECT_TRUE(Near(PixelAtScreen(render(), camera->WorldToScreenPoint(Vector3(0))), Color::Rgb(0, 200, 0)));
  EXPECT_EQ(renderer().residentMeshes(), 1u);
}

TEST_F(RenderTest, ABlobShadowIsDarkerThanTheGroundAroundIt) {
  Camera* camera = addCamera(Vector3(0, 8, -5), Vector3(0), kBackground);
  renderer().settings().sunDirection = Vector3(0, -1, 0);
  // The shadow is laid at this height, which is where the ground plane lies.
  renderer().settings().blobShadowHeight = 0.0f;
  GameObject::Create("ground")->AddComponent<MeshRenderer>(MeshBuilder::Plane(30, 30),
                                                           Material::Lit(Color::Rgb(150, 150, 150)));
  MeshRenderer* unit = AddBox(Vector3(0, 0.5f, 0), Material::Lit(Color::Rgb(200, 200, 40)));
  // The radius reaches past the box, whose side is 0.5 from its centre. The probe at 0.85 is
  // therefore on shadowed ground that the box does not cover, and the open point, about 3.6 away,
  // is outside the shadow.
  unit->blobShadowRadius = 1.2f;
  const Vector3 nearUnit(0, 0, -0.85f);  // on the ground between the unit and the camera
  const Vector3 open(3, 0, -2);

  unit->castsBlobShadow = true;
  ImageRGBA image = render();
  const int shadowed = PixelAtScreen(image, camera->WorldToScreenPoint(nearUnit)).brightness();
  const int lit = PixelAtScreen(image, camera->WorldToScreenPoint(open)).brightness();
  EXPECT_LT(shadowed, lit - 30);

  // The same spot is measured again without the shadow and must match the open ground, which shows
  // that the shadow and not the box's shading made it darker.
  unit->castsBlobShadow = false;
  image = render();
  EXPECT_NEAR(PixelAtScreen(image, camera->WorldToScreenPoint(nearUnit)).brightness(), lit, 3);
}

// Materials that differ only in colour share a draw (each instance carries its colour); another look,
// here an unlit one, is a draw of its own.
TEST_F(RenderTest, OneMeshInMaterialsThatDifferOnlyInColourIsOneInstancedDraw) {
  addCamera(Vector3(0, 20, -20), Vector3(0), kBackground);
  // One mesh object is shared by all the boxes, since sharing a draw depends on using the same
  // mesh as well as a matching look.
  auto mesh = MeshBuilder::Box();
  auto red = Material::Lit(Color::Rgb(200, 0, 0));
  auto blue = Material::Lit(Color::Rgb(0, 0, 200));
  auto glow = Material::Unlit(Color::Rgb(0, 200, 0));
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 100; ++i) {
    GameObject* o = GameObject::Create("box");
    o->transform()->setPosition(
        Vector3(static_cast<float>(i % 10) - 5.0f, 0, static_cast<float>(i / 10) - 5.0f));
    // The grid gets 60 red, 30 blue and 10 glowing boxes: 90 lit instances make one draw and the
    // 10 unlit ones the other.
    boxes.push_back(o->AddComponent<MeshRenderer>(mesh, i < 60 ? red : i < 90 ? blue : glow));
  }
  render();
  EXPECT_EQ(renderer().stats().drawCalls, 2);
  EXPECT_EQ(renderer().stats().instances, 100);
  // A box has 6 faces of 2 triangles, so 100 boxes make 1200.
  EXPECT_EQ(renderer().stats().triangles, 1200);
  const ImageRGBA frame = renderer().captureFrame();
  // Both colours still show.
  bool sawRed = false;
  bool sawBlue = false;
  for (std::size_t i = 0; i + 3 < frame.pixels.size(); i += 4) {
    // Lit sides vary in brightness, so red and blue are recognised by one strong channel and one
    // weak one. The green boxes are weak in both and match neither.
    sawRed = sawRed || (frame.pixels[i] > 100 && frame.pixels[i + 2] < 40);
    sawBlue = sawBlue || (frame.pixels[i + 2] > 100 && frame.pixels[i] < 40);
  }
  EXPECT_TRUE(sawRed);
  EXPECT_TRUE(sawBlue);

  // Three ways of leaving the picture are tried at once: a disabled renderer, an inactive object
  // and a destroyed one. Together they bring 100 down to 97.
  boxes[0]->setEnabled(false);
  boxes[1]->gameObject()->SetActive(false);
  Object::Destroy(boxes[2]->gameObject());
  render();
  render();  // the removal happens at the end of the frame
  EXPECT_EQ(renderer().stats().instances, 97);
}

TEST_F(RenderTest, SwappingTheMaterialFlashesTheBody) {
  Camera* camera = addCamera(Vector3(0, 0, -4), Vector3(0), kBackground);
  const auto normal = Material::Unlit(Color::Rgb(200, 40, 40));
  const auto flash = Material::Unlit(Color::Rgb(255, 255, 255));
  GameObject* enemy = GameObject::Create("enemy");
  MeshRenderer* body = Model::AddPart(enemy, "Body", MeshBuilder::Box(), normal);
  // Neither the camera nor the box moves, so this one screen point serves all three frames.
  const Vector3 centre = camera->WorldToScreenPoint(Vector3(0));
  EXPECT_TRUE(Near(PixelAtScreen(render(), centre), normal->color));
  // The renderer is given another material instead of having its colour edited, so other users of
  // the normal material would not flash with it.
  body->setMaterial(flash);
  EXPECT_EQ(body->material(), flash);
  EXPECT_TRUE(Near(PixelAtScreen(render(), centre), flash->color));
  body->setMaterial(normal);
  EXPECT_TRUE(Near(PixelAtScreen(render(), centre), normal->color));
  // A copy shares the mesh and the material until it is given its own.
  GameObject* copy = Instantiate(enemy, Vector3(1, 0, 0), math::Identity());
  // The comparison is by pointer: the copy holds the very same material and mesh objects, not
  // equal duplicates.
  EXPECT_EQ(copy->GetComponentInChildren<MeshRenderer>()->material(), normal);
  EXPECT_EQ(copy->GetComponentInChildren<MeshRenderer>()->mesh(), body->mesh());
}

// The order in which the two boxes are created. The picture has to come out the same for both,
// since blending goes by distance.
struct SortCase {
  const char* name;
  bool nearFirst;
};

class TransparentSortTest : public test::RenderFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(TransparentSortTest, TheNearerSurfaceIsBlendedLast) {
  Camera* camera = addCamera(Vector3(0, 0, -6), Vector3(0), Color{0, 0, 0, 1});
  auto nearMaterial = Material::Transparent(Color{1, 0, 0, 0.6f});
  auto farMaterial = Material::Transparent(Color{0, 0, 1, 0.6f});
  // The near box is at z = −1 and the far one at z = 1, which is 5 and 7 units from the camera,
  // and they overlap in the middle of the view.
  auto addNear = [&] { AddBox(Vector3(0, 0, -1), nearMaterial, Vector3(1, 1, 0.1f)); };
  auto addFar = [&] { AddBox(Vector3(0, 0, 1), farMaterial, Vector3(1, 1, 0.1f)); };
  if (GetParam().nearFirst) {
    addNear();
    addFar();
  } else {
    addFar();
    addNear();
  }
  // For one layer of each, red gives 0.6 × 255 = 153 and blue 0.24 × 255 ≈ 61. Blending in the
  // wrong order would swap the two values.
  const Pixel p = PixelAtScreen(render(), camera->WorldToScreenPoint(Vector3(0)));
  // Far blue first, then near red over it: red 0.6 + blue 0.6 × 0.4 (each box's two faces add a bit more).
  EXPECT_GT(p.r, p.b + 40);
  // The blue box must still show through; a near box that hid what is behind it would leave no
  // blue on the black background.
  EXPECT_GT(p.b, 30);
}

INSTANTIATE_TEST_SUITE_P(CreationOrder, TransparentSortTest,
                         ::testing::Values(SortCase{"NearCreatedFirst", true},
                                           SortCase{"FarCreatedFirst", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RenderTest, BillboardsAreRoundDotsFacingTheCamera) {
  Camera* camera = addCamera(Vector3(3, 2, -5), Vector3(0), kBackground);
  BillboardBatch batch;
  // A size of 1.5 means a radius of 0.75 around the origin.
  batch.billboards.push_back({Vector3(0), 1.5f, Color::Rgb(255, 230, 0), 0.0f});
  // The probes follow the camera's axes because the dot turns to face it. Along one axis 0.3 is
  // well inside the radius; 0.7 along both is 0.99 from the centre, outside the circle but still
  // within the surrounding square.
  const Vector3 right = camera->transform()->right();
  const Vector3 up = camera->transform()->up();
  struct Emitter : Behaviour {
    BillboardBatch batch;
    // The batch is sent again in each Update, as a submission does not carry over to the next
    // frame.
    void Update() override { Engine::Current().system<Renderer>().submitBillboards(batch); }
  };
  auto* emitter = GameObject::Create("particles")->AddComponent<Emitter>();
  emitter->batch = batch;
  const ImageRGBA image = render();
  EXPECT_TRUE(Near(PixelAtScreen(image, camera->WorldToScreenPoint(Vector3(0))), Color::Rgb(255, 230, 0), 3));
  // Half way to the rim along the camera's own axes: still the dot; the square's corner: not.
  EXPECT_GT(PixelAtScreen(image, camera->WorldToScreenPoint(right * 0.3f)).r, 200);
  EXPECT_GT(PixelAtScreen(image, camera->WorldToScreenPoint(up * 0.3f)).r, 200);
  EXPECT_TRUE(Near(PixelAtScreen(image, camera->WorldToScreenPoint((right + up) * 0.7f)), kBackground));
  EXPECT_EQ(renderer().stats().instances, 1);

  // A batch is drawn for the frame it was submitted in only.
  emitter->setEnabled(false);
  const ImageRGBA after = render();
  EXPECT_TRUE(Near(PixelAtScreen(after, camera->WorldToScreenPoint(Vector3(0))), kBackground));
  EXPECT_EQ(renderer().stats().instances, 0);
}

TEST_F(RenderTest, LiveParticlesOfAnEffectAreDrawn) {
  Camera* camera = addCamera(Vector3(0, 0, -5), Vector3(0), kBackground);
  auto* effect = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
  effect->Stop(true);  // it started on being added; this test emits by hand
  // Equal lower and upper limits take the chance out of each value. With no speed and a point
  // shape the particle stays at the origin, and its five seconds of life outlast the frame being
  // checked.
  effect->main.startSpeed = {0.0f, 0.0f};
  effect->main.startSize = {1.5f, 1.5f};
  effect->main.startLifetime = {5.0f, 5.0f};
  effect->main.startColor = Color::Rgb(255, 60, 0);
  effect->shape.type = ParticleSystem::ShapeType::Point;
  // Emitted after the settings are made, so that the particle starts with them.
  effect->Emit(1);
  const ImageRGBA image = render();
  EXPECT_GT(PixelAtScreen(image, camera->WorldToScreenPoint(Vector3(0))).r, 200);
  EXPECT_EQ(renderer().stats().instances, 1);
}

TEST_F(RenderTest, AScreenshotIsTheFrameAsAPng) {
  addCamera(Vector3(0, 3, -4), Vector3(0), kBackground);
  AddBox(Vector3(0), Material::Lit(Color::Rgb(90, 160, 220)));
  // The test does not create the shots folder itself; it just hands over the path.
  const auto path = world.dataDir() / "shots" / "frame.png";
  renderer().requestScreenshot(path);
  // The request is only noted here. The picture is taken during the next frame, which clears the
  // pending state.
  EXPECT_TRUE(renderer().screenshotPending());
  world.frames(1);
  EXPECT_FALSE(renderer().screenshotPending());
  ASSERT_EQ(renderer().lastScreenshotWritten(), true);
  const auto png = ImageFile::ReadPng(path);
  ASSERT_TRUE(png.has_value());
  const ImageRGBA frame = renderer().captureFrame();
  EXPECT_EQ(png->width, kWidth);
  EXPECT_EQ(png->height, kHeight);
  // PNG keeps every byte, so the file and the captured frame can be compared exactly, alpha
  // included.
  EXPECT_EQ(png->pixels, frame.pixels);
}

TEST_F(RenderTest, ClosingTheWindowLeavesTheRendererIdleAndANewWindowDrawsAgain) {
  Camera* camera = addCamera(Vector3(0, 0, -4), Vector3(0), kBackground);
  AddBox(Vector3(0), Material::Unlit(Color::Rgb(0, 200, 0)));
  render();
  // The window goes away while the renderer and the scene live on. Later frames must still run,
  // and a capture returns an empty picture.
  window.reset();
  EXPECT_FALSE(renderer().hasContext());
  world.frames(3);
  EXPECT_TRUE(renderer().captureFrame().pixels.empty());
  // The camera and the box were never removed, so the new context has to receive their data afresh
  // and show the same green cube.
  openWindow(GlApi::Auto);
  EXPECT_TRUE(Near(PixelAtScreen(render(), camera->WorldToScreenPoint(Vector3(0))), Color::Rgb(0, 200, 0)));
}

// Particles of one look are one draw whichever effect sent them; blended ones overlap far to near among
// themselves, so the nearer dot of another effect covers the farther one.
TEST_F(RenderTest, ParticlesOfOneLookFromManyEffectsAreOneDraw) {
  Camera* camera = addCamera(Vector3(0, 0, -6), Vector3(0), kBackground);
  struct Emitter : Behaviour {
    BillboardBatch batch;
    void Update() override { Engine::Current().system<Renderer>().submitBillboards(batch); }
  };
  // Makes a separate object and component for each particle, so that merging has to happen across
  // effects and not within one batch.
  const auto emit = [](BillboardBlend blend, Vector3 at, Color colour) {
    auto* e = GameObject::Create("particles")->AddComponent<Emitter>();
    e->batch.blend = blend;
    e->batch.billboards.push_back({at, 1.0f, colour, 0.0f});
  };
  emit(BillboardBlend::Alpha, Vector3(0, 0, -1), Color::Rgb(255, 0, 0));  // near, sent first
  emit(BillboardBlend::Alpha, Vector3(0, 0, 1), Color::Rgb(0, 0, 255));   // far, sent second
  emit(BillboardBlend::Alpha, Vector3(2, 0, 0), Color::Rgb(0, 255, 0));
  emit(BillboardBlend::Additive, Vector3(-2, 0, 0), Color::Rgb(90, 90, 90));
  const ImageRGBA image = render();
  // Three alpha particles from three effects share one draw and the additive one needs its own: 2
  // draws for 4 instances.
  EXPECT_EQ(renderer().stats().blendedDrawCalls, 2) << "one for the blended look, one for the added light";
  EXPECT_EQ(renderer().stats().instances, 4);
  // The near dot was sent before the far one, so drawing in the order of submission would put blue
  // on top here. Sorting by distance leaves red in front.
  const Pixel middle = PixelAtScreen(image, camera->WorldToScreenPoint(Vector3(0, 0, -1)));
  EXPECT_GT(middle.r, 200);
  EXPECT_LT(middle.b, 50);
}

// Without a GL context (headless runs and game-logic tests) the renderer draws nothing and fails softly.
TEST(HeadlessRenderTest, NothingIsDrawnAndScreenshotsFailWithALogLine) {
  test::TestWorld world;
  test::LogCapture log;
  GameObject* cam = GameObject::Create("cam");
  cam->AddComponent<Camera>();
  GameObject::Create("box")->AddComponent<MeshRenderer>(MeshBuilder::Box(), Material::Lit(Color{}));
  // No window is attached to this world, so the renderer stays without a context for the whole
  // test.
  Renderer& renderer = world.engine().system<Renderer>();
  renderer.submitBillboards({{{Vector3(0), 1.0f, Color{}, 0.0f}}, nullptr, BillboardBlend::Alpha});
  // The request must be settled as a failure, with a log line and no file, and not stay open until
  // a context turns up.
  renderer.requestScreenshot(world.dataDir() / "never.png");
  world.frames(3);
  EXPECT_FALSE(renderer.hasContext());
  EXPECT_EQ(renderer.stats().drawCalls, 0);
  EXPECT_EQ(renderer.lastScreenshotWritten(), false);
  EXPECT_TRUE(log.contains("screenshot"));
  EXPECT_FALSE(std::filesystem::exists(world.dataDir() / "never.png"));
  EXPECT_TRUE(renderer.captureFrame().pixels.empty());
}

// A screen label goes all the way to the picture: rasterised, uploaded, blended over the field and
// the right way up, in its rich-text colour and only inside its own rectangle.
TEST_F(RenderTest, AScreenLabelIsDrawnInItsColourInsideItsRectangle) {
  addCamera(Vector3(0, 0, -6), Vector3(0), kBackground);
  UiBuilder ui;
  Canvas* canvas = ui.canvas("HUD");
  Text* label = ui.text(canvas, "<color=#ffdc30>+100</color>",
                        {Anchor::Top, {0.0f, -40.0f}, {1800.0f, 560.0f}}, 420.0f);
  const ImageRGBA image = render();
  const Rectangle area = label->GetComponent<UiRect>()->screenRect();
  // The label needs a real area on the screen, or the inside and outside counts below would mean
  // nothing.
  ASSERT_GT(area.width, 20.0f);
  int gold = 0;
  int goldOutside = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Pixel p = PixelAt(image, x, y);
      // Picks out the tag's gold, which is strong in red and green and weak in blue. Edge pixels
      // blended towards the dark background may drop out, so the count needs only a modest
      // minimum.
      if (!(p.r > 200 && p.g > 170 && p.b < 110)) continue;
      // Picture rows count down from the top and the rectangle's y counts up from the bottom: in a
      // picture 120 high, row 0 is at 119.
      const float screenY = static_cast<float>(image.height - 1 - y);
      const bool inside =
          x >= area.xMin() && x <= area.xMax() && screenY >= area.yMin() && screenY <= area.yMax();
      // The conditional yields one of the two variables itself, so the increment changes the
      // chosen counter.
      ++(inside ? gold : goldOutside);
    }
  }
  EXPECT_GT(gold, 40) << "the label's golden glyphs";
  EXPECT_EQ(goldOutside, 0);
  // Anchored at the top: the glyphs lie in the upper part of the picture, so it is not drawn upside down.
  EXPECT_GT(area.yMin(), image.height * 0.3f);
  ExpectBackgroundCorners(image);
}

// A picture with a painter is painted the first time it is drawn, once, and never in a run that draws
// nothing.
TEST_F(RenderTest, APicturePaintedOnFirstUseIsPaintedWhenFirstDrawnAndOnce) {
  addCamera(Vector3(0, 0, -6), Vector3(0), kBackground);
  int painted = 0;
  auto picture = std::make_shared<ImageRGBA>();
  picture->width = picture->height = 4;
  picture->painter = [&painted](std::vector<std::uint8_t>& pixels) {
    ++painted;
    // Width × height × 4 channels = 64 bytes, all 255: an opaque white picture that takes on the
    // image's green tint.
    pixels.assign(4 * 4 * 4, 255);
  };
  UiBuilder ui;
  Canvas* canvas = ui.canvas("HUD");
  Image* shown =
      ui.image(canvas, "Shown", {Anchor::Center, {0, 0}, {200, 200}}, picture, Color::Rgb(0, 255, 0));
  // Hidden before the first frame, so the picture belongs to the scene without being drawn; its
  // painter must wait until it is shown.
  shown->gameObject()->SetActive(false);
  render();
  EXPECT_EQ(painted, 0) << "not drawn yet";
  shown->gameObject()->SetActive(true);
  const ImageRGBA image = render();
  // A further frame with the image visible must reuse the painted pixels, keeping the count at 1.
  render();
  EXPECT_EQ(painted, 1);
  // The image is anchored at the centre, so the middle pixel shows the white picture tinted green
  // and proves that the painted pixels were used.
  const Pixel middle = PixelAt(image, image.width / 2, image.height / 2);
  EXPECT_GT(middle.g, 200);
  EXPECT_LT(middle.r, 50);
}

TEST(HeadlessPaintTest, ARunThatDrawsNothingPaintsNothing) {
  test::TestWorld world;
  int painted = 0;
  auto picture = std::make_shared<ImageRGBA>();
  picture->width = picture->height = 4;
  picture->painter = [&painted](std::vector<std::uint8_t>& pixels) {
    ++painted;
    pixels.assign(4 * 4 * 4, 255);
  };
  UiBuilder ui;
  ui.image(ui.canvas("HUD"), "Shown", {Anchor::Center, {0, 0}, {200, 200}}, picture, Color{});
  // The canvas and its image go through normal frames, but with no GL context nothing is drawn and
  // the painter stays unused.
  world.frames(3);
  EXPECT_EQ(painted, 0);
  // Reading the pixels also triggers the painter, so code outside the renderer gets a complete
  // picture too: 4 × 4 × 4 = 64 bytes.
  EXPECT_EQ(picture->rgba().size(), 64u) << "painted when read";
  EXPECT_EQ(painted, 1);
}

}  // namespace
}  // namespace rp
