#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/UiBuilder.h"

namespace rp {

class Button;
class Image;
class Text;
class UiWindow;

// The look of the game's screens, shared by the menu, the HUD and the windows.
namespace palette {
inline constexpr Color kGold = Color::Rgb(255, 220, 48);
inline constexpr Color kGreen = Color::Rgb(64, 176, 72);
inline constexpr Color kBlue = Color::Rgb(44, 130, 220);
inline constexpr Color kRed = Color::Rgb(214, 70, 56);
inline constexpr Color kOrange = Color::Rgb(236, 140, 40);
inline constexpr Color kPurple = Color::Rgb(150, 72, 210);
inline constexpr Color kGrey = Color::Rgb(110, 118, 134);
inline constexpr Color kPanel = Color::Rgb(28, 38, 62);
inline constexpr Color kPanelInset = Color::Rgb(14, 20, 36, 200);
inline constexpr Color kPill = Color::Rgb(10, 14, 26, 170);
inline constexpr Color kInk = Color::Rgb(20, 16, 14);
}  // namespace palette

// A button action that starts with the click (when sound is on), for handlers that do not click
// themselves.
std::function<void()> WithClick(std::function<void()> action);

// A call of `method` on `target`, held weakly: a press after the target is gone does nothing.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
  Ref<T> ref(target);
  return [ref, method] {
    if (T* t = ref.get()) (t->*method)();
  };
}

// Makes the game's styled controls on top of the toolkit's builder.
class ScreenKit {
 public:
  ScreenKit();
  UiBuilder& ui() { return ui_; }

  // The toolkit's rounded and round shapes, drawn once per size for the whole run: the game scene is
  // built again for every level.
  static std::shared_ptr<const ImageRGBA> Rounded(int width, int height, int radius);
  static std::shared_ptr<const ImageRGBA> Round(int diameter);

  // A raised button: a darker edge under a rounded face, an optional icon left of the label (or alone
  // when the label is empty). Its object is called `name` + "Button", for the autoplayer's lookups.
  Button* button(Component* parent, const std::string& name, const Place& place, const std::string& label,
                 Color color, std::function<void()> onClick, std::shared_ptr<const ImageRGBA> icon = nullptr,
                 float fontSize = 52.0f);
  // A round button with an icon.
  Button* roundButton(Component* parent, const std::string& name, Vector2 center, Anchor anchor,
                      float diameter, std::shared_ptr<const ImageRGBA> icon, Color color,
                      std::function<void()> onClick);
  // A filled rectangle that takes presses, with rounded corners when it has a size of its own.
  Image* panel(Component* parent, const std::string& name, const Place& place, Color color, int radius = 26);
  // A coloured icon in a dark pill with a number beside it; returns the number's text.
  Text* counter(Component* parent, const std::string& name, const Place& place,
                std::shared_ptr<const ImageRGBA> icon);
  Text* label(Component* parent, const std::string& content, const Place& place, float size,
              Color color = Color{}, TextAnchor align = TextAnchor::MiddleCenter);
  Image* icon(Component* parent, const std::string& name, const Place& place,
              std::shared_ptr<const ImageRGBA> sprite, Color tint = Color{});

  struct Dialog {
    UiWindow* window = nullptr;
    Image* panel = nullptr;
    Text* title = nullptr;
    Button* close = nullptr;  // null without onClose
  };
  // A window with a ribbon title and, when `onClose` is given, a round close button on its corner.
  Dialog dialog(Component* parent, const std::string& name, Vector2 size, const std::string& title,
                Color ribbon, std::function<void()> onClose = {});

 private:
  UiBuilder ui_;
};

}  // namespace rp
