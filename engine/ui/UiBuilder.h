#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Display.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace rp {

class Button;
class Canvas;
class Component;
class Image;
class InputField;
class Slider;
class Toggle;
class UiWindow;

// Where a new control goes in its parent (see UiRect::place).
struct Place {
  Anchor anchor = Anchor::Center;
  Vector2 position{0.0f, 0.0f};
  Vector2 size{100.0f, 100.0f};

  static Place Fill(float margin = 0.0f) {
    return {Anchor::Stretch, {0.0f, 0.0f}, {-2 * margin, -2 * margin}};
  }
};

// The look every builder call starts from.
struct UiTheme {
  Color panel = Color::Rgb(26, 32, 46, 240);
  Color button = Color::Rgb(44, 130, 220);
  Color buttonText = Color::Rgb(255, 255, 255);
  Color text = Color::Rgb(255, 255, 255);
  Color backdrop = Color::Rgb(0, 0, 0, 150);
  Color sliderBack = Color::Rgb(20, 20, 24, 200);
  Color sliderFill = Color::Rgb(96, 200, 80);
  Color sliderHandle = Color::Rgb(255, 255, 255);
  Color inputBack = Color::Rgb(245, 245, 245);
  Color inputText = Color::Rgb(24, 24, 24);
  Color placeholder = Color::Rgb(128, 128, 128);
  float fontSize = 40.0f;
  float buttonFontSize = 44.0f;
  float textOutline = 0.0f;
  // Rounded corners of fixed-size panels and buttons, in reference units; 0 keeps them square.
  int cornerRadius = 18;
};

// Makes the screen's controls in code, one call per control, each returning the component to keep:
//
//   UiBuilder ui;
//   Canvas* hud = ui.canvas("HUD");
//   Image* bar = ui.panel(hud, "TopBar", {Anchor::StretchTop, {0, 0}, {0, 120}});
//   Text* level = ui.text(bar, "Level 1", {Anchor::Center, {0, 0}, {400, 80}}, 48);
//   Button* pause = ui.button(bar, "II", {Anchor::Right, {-20, 0}, {100, 100}}, [] { … });
//   auto pauseWindow = ui.window(hud, "PauseWindow", {900, 600});
//
// Every control is a game object with a UiRect under its parent; windows start hidden.
class UiBuilder {
 public:
  explicit UiBuilder(UiTheme theme = {}) : theme_(theme) {}
  UiTheme& theme() { return theme_; }

  // A canvas that keeps the whole reference rectangle on any screen shape (see Canvas::expand).
  Canvas* canvas(const std::string& name, int sortOrder = 0);
  // An empty container, for grouping and placing.
  UiRect* group(Component* parent, const std::string& name, const Place& place);
  // A filled rectangle that takes presses (so taps on it do not reach the world).
  Image* panel(Component* parent, const std::string& name, const Place& place,
               std::optional<Color> color = {});
  // A picture that lets presses through.
  Image* image(Component* parent, const std::string& name, const Place& place,
               std::shared_ptr<const ImageRGBA> sprite, Color tint = {});
  Text* text(Component* parent, const std::string& content, const Place& place, float size = 0.0f,
             std::optional<Color> color = {}, TextAnchor align = TextAnchor::MiddleCenter);
  // A rounded coloured button with a centred label (its Text is the button's child "Label").
  Button* button(Component* parent, const std::string& label, const Place& place,
                 std::function<void()> onClick = {}, std::optional<Color> color = {});
  // A bar from 0 to 1: a progress bar unless `interactive`, which adds a handle to drag.
  Slider* slider(Component* parent, const std::string& name, const Place& place, bool interactive = false);
  Toggle* toggle(Component* parent, const std::string& name, const Place& place, bool on = true);
  InputField* inputField(Component* parent, const std::string& name, const Place& place,
                         const std::string& placeholder, int characterLimit = 0);
  // An icon with a number beside it (the gold and gem counters); returns the number's text.
  Text* counter(Component* parent, const std::string& name, const Place& place,
                std::shared_ptr<const ImageRGBA> icon, Color iconTint, const std::string& initial = "0");

  struct Window {
    UiWindow* window = nullptr;
    Image* panel = nullptr;  // the dialog; put the window's controls here
  };
  // A hidden window over the whole parent: a dimming backdrop that takes every press and a centred
  // panel that grows in on "show".
  Window window(Component* parent, const std::string& name, Vector2 panelSize,
                std::optional<Color> color = {});

 private:
  GameObject* make(Component* parent, const std::string& name, const Place& place);
  std::shared_ptr<const ImageRGBA> roundedFor(const Place& place);

  UiTheme theme_;
};

}  // namespace rp
