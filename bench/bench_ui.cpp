// The screen UI's costs per frame: laying out a full HUD and filling the overlay, answering "is the
// pointer over a control", and redrawing a label whose number changes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiWindow.h"

namespace rp {
namespace {

struct Hud {
  // Set by BuildHud to the label of the gold counter, and kept so that BM_FrameWithChangingCounter
  // can rewrite its text.
  Text* gold = nullptr;
  int controls = 0;
};

// A level's screen: the top bar, upgrade and spell buttons, and eight closed windows, one of them open.
Hud BuildHud(UiBuilder& ui) {
  Hud hud;
  // The bar, the buttons and the windows all hang from this canvas, and each parent has to exist
  // before the controls placed in it.
  Canvas* canvas = ui.canvas("HUD");
  Image* bar = ui.panel(canvas, "Bar", {Anchor::StretchTop, {0, 0}, {0, 130}});
  hud.gold = ui.counter(bar, "Gold", {Anchor::Left, {30, 0}, {320, 80}}, UiSprites::Circle(96),
                        Color::Rgb(255, 200, 40));
  ui.counter(bar, "Gems", {Anchor::Left, {380, 0}, {260, 80}}, UiSprites::Diamond(80, 96),
             Color::Rgb(255, 0, 255));
  ui.text(bar, "Level 7", {Anchor::Center, {0, 18}, {500, 60}}, 48);
  ui.slider(bar, "Progress", {Anchor::Center, {0, -35}, {600, 28}})->setValue(0.5f);
  for (int i = 0; i < 12; ++i) {
    // Six columns by two rows, with 10 units between neighbours. Button 7, for instance, is in
    // column 1 of row 1, at 180, 160, and reads "Upgrade 2000".
    ui.button(canvas, "Upgrade " + std::to_string(250 * (i + 1)),
              {Anchor::BottomLeft,
               {30.0f + 150.0f * static_cast<float>(i % 6), 30.0f + 130.0f * static_cast<float>(i / 6)},
               {140, 120}});
  }
  for (int w = 0; w < 8; ++w) {
    auto window = ui.window(canvas, "Window" + std::to_string(w), {900, 560});
    ui.text(window.panel, "Level 7 Complete!", {Anchor::Top, {0, -40}, {800, 90}}, 60);
    ui.text(window.panel, "Income Will Be Collected For\nMaximum Of 8 Hours.",
            {Anchor::Center, {0, 20}, {800, 160}}, 40);
    // The offsets are -300, -100, 100 and 300 from the bottom centre, so the row is symmetric and
    // buttons 180 wide stand 20 apart.
    for (int b = 0; b < 4; ++b)
      ui.button(window.panel, "Button",
                {Anchor::Bottom, {-300.0f + 200.0f * static_cast<float>(b), 40}, {180, 100}});
    // The other seven windows get no trigger, yet their texts and buttons exist and are part of
    // the scene that is measured.
    if (w == 0) window.window->SetTrigger("show");
  }
  return hud;
}

// The plain case: nothing touches the screen and no text changes. The finger and counter
// benchmarks build the same HUD, so their extra time can be read against this one.
void BM_UiFrame(benchmark::State& state) {
  Engine engine;
  engine.system<Display>().setSize(1920, 1080);
  UiBuilder ui;
  BuildHud(ui);
  // Start-up of the new controls falls in this untimed step.
  engine.step(1.0f / 60.0f);
  for (auto _ : state) engine.step(1.0f / 60.0f);
  // Read after the loop, so it is the size of the overlay as the last frame left it.
  state.counters["quads"] = static_cast<double>(engine.system<Display>().overlay().size());
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UiFrameWithFingerDown(benchmark::State& state) {
  Engine engine;
  engine.system<Display>().setSize(1920, 1080);
  UiBuilder ui;
  BuildHud(ui);
  // The touch begins once, before timing; the Moved events in the loop carry on from it with the
  // same last argument.
  engine.system<Input>().injectPointer(TouchPhase::Began, 900, 500, 1);
  engine.step(1.0f / 60.0f);
  float x = 900;
  for (auto _ : state) {
    // Moves one unit per frame from 900 up to 1001 and then jumps back to 900, so the pointer is
    // at a new place in every frame.
    x = x > 1000 ? 900 : x + 1;
    engine.system<Input>().injectPointer(TouchPhase::Moved, x, 500, 1);
    engine.step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_UiFrameWithFingerDown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// No step runs inside the loop, so each call is answered from the state left by the single step
// before it. No pointer event is injected here.
void BM_IsPointerOverGameObject(benchmark::State& state) {
  Engine engine;
  engine.system<Display>().setSize(1920, 1080);
  UiBuilder ui;
  BuildHud(ui);
  engine.step(1.0f / 60.0f);
  bool over = false;
  for (auto _ : state) {
    over = EventSystem::IsPointerOverGameObject();
    benchmark::DoNotOptimize(over);
  }
}
BENCHMARK(BM_IsPointerOverGameObject)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The gold counter changing every frame (a kill each frame): the label is drawn again each time.
void BM_FrameWithChangingCounter(benchmark::State& state) {
  Engine engine;
  engine.system<Display>().setSize(1920, 1080);
  UiBuilder ui;
  Hud hud = BuildHud(ui);
  engine.step(1.0f / 60.0f);
  int gold = 1000;
  for (auto _ : state) {
    // Counting up means the text always differs from the frame before: 1000, 1001, and five digits
    // from the 9001st frame on. A repeated number could let the label skip the work being
    // measured.
    hud.gold->text = std::to_string(gold++);
    engine.step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_FrameWithChangingCounter)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace rp
