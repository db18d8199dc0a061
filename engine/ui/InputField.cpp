/*
 * Keeps the text of a one-line entry and mirrors it into its text component and placeholder. Typed
 * text and text set by code both pass through limited before they are stored, and only
 * setTextWithoutNotify keeps a change silent. Focus is not stored here: it is read from and
 * changed through EventSystem.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace rp {

std::string InputField::limited(std::string_view text) const {
  std::string clean = Utf8::Sanitize(text);
  std::erase(clean, '\n');  // one line
  // Cut last, so removed line breaks do not use up the limit: with a limit of 3, "a\nbcd" becomes
  // "abc".
  if (characterLimit > 0) clean.resize(Utf8::PrefixBytes(clean, static_cast<std::size_t>(characterLimit)));
  return clean;
}

void InputField::setText(std::string_view text) {
  const std::string before = text_;
  setTextWithoutNotify(text);
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::setTextWithoutNotify(std::string_view text) {
  text_ = limited(text);
  show();
}

void InputField::show() const {
  if (Text* t = textComponent.get()) {
    t->richText = false;  // what the player typed is never markup
    t->text = text_;
  }
  // A placeholder on the field's own object is left alone, since deactivating it would switch off
  // the field too.
  if (Text* p = placeholder.get(); p != nullptr && p->gameObject() != gameObject()) {
    p->gameObject()->SetActive(text_.empty());
  }
}

bool InputField::isFocused() const {
  const auto* events = Engine::Current().findSystem<EventSystem>();
  return events != nullptr && events->focusedField() == this;
}

void InputField::ActivateInputField() {
  if (IsInteractable()) Engine::Current().system<EventSystem>().focus(this);
}

void InputField::DeactivateInputField() {
  if (isFocused()) Engine::Current().system<EventSystem>().focus(nullptr);
}

bool InputField::type(std::string_view typed) {
  std::string next = text_;
  bool ended = false;
  std::size_t i = 0;
  while (i < typed.size()) {
    const char c = typed[i];
    if (c == '\b') {
      Utf8::PopBack(next);
      ++i;
    } else if (c == '\n' || c == '\r') {
      // Whatever was typed after the line end is dropped.
      ended = true;
      break;
    } else {
      std::size_t j = i;
      while (j < typed.size() && typed[j] != '\b' && typed[j] != '\n' && typed[j] != '\r') ++j;
      next += typed.substr(i, j - i);
      // Limited after each stretch, so a backspace removes the last character kept: with a limit
      // of 3, "abcd\b" gives "ab".
      next = limited(next);
      i = j;
    }
  }
  // Stored once for the whole batch, so listeners hear of at most one change per call.
  setText(next);
  return ended;
}

}  // namespace rp
