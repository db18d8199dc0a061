/*
 * Assembles ready-made controls from game objects and styles them from theme_. Apart from canvas,
 * the helpers start from make, which creates a placed object with a UiRect, and then add the
 * components that draw or react. Larger controls are put together from group, panel, image and
 * text. Their child references are set before the control first shows its state, and the returned
 * component can be adjusted further by the caller.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiWindow.h"
#include "engine/ui/Utf8.h"

namespace rp {

namespace {

// Relies on the order of the enum: the stretching anchors must stand from StretchTop to the end.
bool Stretched(Anchor a) {
  return a >= Anchor::StretchTop;
}

}  // namespace

// A null parent is allowed and gives a root object after the warning. The UiRect is added here,
// which is why group can simply look it up.
GameObject* UiBuilder::make(Component* parent, const std::string& name, const Place& place) {
  if (parent == nullptr)
    Debug::LogWarning("UiBuilder: '" + name + "' has no parent; it stands alone on the screen");
  GameObject* object = GameObject::Create(name, parent ? parent->transform() : nullptr);
  object->AddComponent<UiRect>()->place(place.anchor, place.position, place.size);
  return object;
}

// The corners are drawn for one exact size, and under a stretched anchor place.size need not be
// the final one, so such a place gets no sprite. Sides below 1 would be cut to 0 pixels. Callers
// assign the null as it is.
std::shared_ptr<const ImageRGBA> UiBuilder::roundedFor(const Place& place) {
  if (theme_.cornerRadius <= 0 || Stretched(place.anchor) || place.size.x < 1 || place.size.y < 1)
    return nullptr;
  return UiSprites::RoundedRect(static_cast<int>(place.size.x), static_cast<int>(place.size.y),
                                theme_.cornerRadius);
}

Canvas* UiBuilder::canvas(const std::string& name, int sortOrder) {
  GameObject* object = GameObject::Create(name);
  object->AddComponent<UiRect>();
  auto* canvas = object->AddComponent<Canvas>();
  canvas->sortOrder = sortOrder;
  canvas->expand = true;
  return canvas;
}

UiRect* UiBuilder::group(Component* parent, const std::string& name, const Place& place) {
  return make(parent, name, place)->GetComponent<UiRect>();
}

Image* UiBuilder::panel(Component* parent, const std::string& name, const Place& place,
                        std::optional<Color> color) {
  auto* image = make(parent, name, place)->AddComponent<Image>();
  image->color = color.value_or(theme_.panel);
  image->sprite = roundedFor(place);
  return image;
}

Image* UiBuilder::image(Component* parent, const std::string& name, const Place& place,
                        std::shared_ptr<const ImageRGBA> sprite, Color tint) {
  auto* image = make(parent, name, place)->AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = tint;
  // A picture lets the pointer through to the control below it, as the slider handle and the check
  // mark need.
  image->raycastTarget = false;
  image->preserveAspect = true;
  return image;
}

Text* UiBuilder::text(Component* parent, const std::string& content, const Place& place, float size,
                      std::optional<Color> color, TextAnchor align) {
  // The object is named after the first 24 characters of its content, cut at a character boundary
  // and not in the middle of a multi-byte one.
  auto* text = make(parent, content.substr(0, Utf8::PrefixBytes(content, 24)), place)->AddComponent<Text>();
  text->text = content;
  // A size of 0 or less stands for the theme's size.
  text->fontSize = size > 0 ? size : theme_.fontSize;
  text->color = color.value_or(theme_.text);
  text->alignment = align;
  text->outline = theme_.textOutline;
  return text;
}

Button* UiBuilder::button(Component* parent, const std::string& label, const Place& place,
                          std::function<void()> onClick, std::optional<Color> color) {
  // "Play" gives an object named "PlayButton", an empty label just "Button".
  GameObject* object = make(parent, label.empty() ? "Button" : label + "Button", place);
  auto* back = object->AddComponent<Image>();
  back->color = color.value_or(theme_.button);
  back->sprite = roundedFor(place);
  auto* button = object->AddComponent<Button>();
  // An empty std::function throws when called, so it is never registered.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  Text* caption = text(button, label, Place::Fill(8), theme_.buttonFontSize, theme_.buttonText);
  caption->gameObject()->setName("Label");
  caption->bold = true;
  // A long label shrinks to stay inside the button instead of being cut. The caption is no raycast
  // target, so clicks land on the button's own image.
  caption->bestFit = true;
  return button;
}

Slider* UiBuilder::slider(Component* parent, const std::string& name, const Place& place, bool interactive) {
  GameObject* object = make(parent, name, place);
  auto* back = object->AddComponent<Image>();
  back->color = theme_.sliderBack;
  auto* slider = object->AddComponent<Slider>();
  UiRect* area = group(slider, "Fill Area", Place::Fill(4));
  Image* fill = panel(area, "Fill", Place::Fill(), theme_.sliderFill);
  fill->raycastTarget = false;
  // The slider moves the fill's anchors with the value; with no extra size the fill covers exactly
  // the span between them.
  fill->rect()->sizeDelta = {0.0f, 0.0f};
  slider->fillRect = fill->rect();
  slider->interactable = interactive;
  if (interactive) {
    const float side = place.size.y * 1.4f;
    UiRect* slide = group(slider, "Handle Slide Area", Place::Fill());
    auto* handle = image(slide, "Handle", {Anchor::Left, {0.0f, 0.0f}, {side, side}},
                         UiSprites::Circle(static_cast<int>(std::max(8.0f, side))), theme_.sliderHandle);
    handle->rect()->pivot = {0.5f, 0.5f};
    // sizeDelta is added to the spanned height. A bar 30 high has a side of 42 and a delta of 12,
    // and 30 + 12 makes the handle 42 high again.
    handle->rect()->sizeDelta = {side, side - place.size.y};  // square: the handle spans the area vertically
    slider->handleRect = handle->rect();
  } else {
    slider->transition = Transition::None;  // a progress bar is not a disabled control
  }
  // Has to follow the assignment of fillRect and handleRect, as it places both for the starting
  // value.
  slider->refresh();
  return slider;
}

Toggle* UiBuilder::toggle(Component* parent, const std::string& name, const Place& place, bool on) {
  GameObject* object = make(parent, name, place);
  auto* back = object->AddComponent<Image>();
  back->color = theme_.inputBack;
  back->sprite = roundedFor(place);
  auto* toggle = object->AddComponent<Toggle>();
  // The inset is a fifth of the height: 10 on each side for a toggle 50 high. The mark gets its
  // own child object, which Toggle insists on.
  Image* mark =
      image(toggle, "Checkmark", Place::Fill(place.size.y * 0.2f), UiSprites::Circle(64), theme_.sliderFill);
  toggle->graphic = mark;
  // Needs `graphic` set first. A new toggle is already on, so setIsOn(true) would return early;
  // this call applies the state to the mark in either case and tells no listener.
  toggle->setIsOnWithoutNotify(on);
  return toggle;
}

InputField* UiBuilder::inputField(Component* parent, const std::string& name, const Place& place,
                                  const std::string& placeholder, int characterLimit) {
  GameObject* object = make(parent, name, place);
  auto* back = object->AddComponent<Image>();
  back->color = theme_.inputBack;
  back->sprite = roundedFor(place);
  auto* field = object->AddComponent<InputField>();
  field->characterLimit = characterLimit;
  constexpr float kInset = 16.0f;
  // A whole line (ascent and descent, not only the capitals) stands inside the inset box.
  const float size = std::min(theme_.fontSize, (place.size.y - 2.0f * kInset) * 0.8f);
  Text* hint =
      text(field, placeholder, Place::Fill(kInset), size, theme_.placeholder, TextAnchor::MiddleLeft);
  hint->gameObject()->setName("Placeholder");
  hint->italic = true;
  // Keeps the hint on one line; wrapping would push words onto a second line that the field has no
  // height for.
  hint->horizontalOverflow = HorizontalWrapMode::Overflow;
  Text* shown = text(field, "", Place::Fill(kInset), size, theme_.inputText, TextAnchor::MiddleLeft);
  shown->gameObject()->setName("Text");
  shown->horizontalOverflow = HorizontalWrapMode::Overflow;
  field->placeholder = hint;
  field->textComponent = shown;
  // Comes after both texts are attached, because the field has nothing to show its state on before
  // that.
  field->setTextWithoutNotify("");
  return field;
}

Text* UiBuilder::counter(Component* parent, const std::string& name, const Place& place,
                         std::shared_ptr<const ImageRGBA> icon, Color iconTint, const std::string& initial) {
  UiRect* box = group(parent, name, place);
  // The icon is a square as high as the row, and the number begins a little behind it. For 200 by
  // 40 the icon takes 40, the text starts at 46 with a width of 154, and its size is 32.
  const float side = place.size.y;
  image(box, "Icon", {Anchor::Left, {0.0f, 0.0f}, {side, side}}, std::move(icon), iconTint);
  Text* number =
      text(box, initial, {Anchor::StretchLeft, {side * 1.15f, 0.0f}, {place.size.x - side * 1.15f, 0.0f}},
           side * 0.8f, theme_.text, TextAnchor::MiddleLeft);
  number->bold = true;
  // The number has a rim of at least 2 even if the theme sets none.
  number->outline = std::max(theme_.textOutline, 2.0f);
  number->horizontalOverflow = HorizontalWrapMode::Overflow;
  number->gameObject()->setName("Value");
  return number;
}

// Builds a backdrop over the whole parent with the dialog panel centred on it. Content belongs on
// the returned dialog; a colour left out falls back to the theme's panel colour.
UiBuilder::Window UiBuilder::window(Component* parent, const std::string& name, Vector2 panelSize,
                                    std::optional<Color> color) {
  GameObject* object = make(parent, name, Place::Fill());
  auto* backdrop = object->AddComponent<Image>();
  backdrop->color = theme_.backdrop;
  auto* window = object->AddComponent<UiWindow>();
  Image* dialog = panel(window, "Panel", {Anchor::Center, {0.0f, 0.0f}, panelSize}, color);
  // Names the dialog alone as the scale target, so the backdrop is not part of it.
  window->scaleTarget = dialog->rect();
  // The window is handed over hidden, and its owner has to show it.
  object->SetActive(false);
  return {window, dialog};
}

}  // namespace rp
