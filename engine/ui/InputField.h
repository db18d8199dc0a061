#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace rp {

class Text;

// A one-line text entry. A click starts editing (the platform's text input is switched on); typed text
// is appended up to characterLimit code points, backspace removes the last one, Enter, Escape or a
// press elsewhere ends editing and reports onEndEdit.
class InputField : public Selectable {
 public:
  Ref<Text> textComponent;  // shows the text, without markup
  Ref<Text> placeholder;    // shown while the text is empty (on its own object)
  int characterLimit = 0;   // 0: no limit
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cleans and limits the text, shows it, and reports onValueChanged when it changed.
  void setText(std::string_view text);
  void setTextWithoutNotify(std::string_view text);

  bool isFocused() const;
  void ActivateInputField();
  void DeactivateInputField();

  // What the keyboard typed this frame ('\b' removes, '\n' ends). Returns whether editing ended.
  bool type(std::string_view typed);

  void onPointerClick() override { ActivateInputField(); }

 private:
  std::string limited(std::string_view text) const;
  void show() const;

  std::string text_;
};

}  // namespace rp
