/*
 * Keeps the text size as a per cent in the saved preferences and passes it to the UI system as a
 * factor, so 125 becomes 1.25. Reading and writing both check the list of choices.
 */
#include "ui/TextSize.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"
#include "services/save/SaveKeys.h"

namespace rp {

namespace {

bool Offered(int percent) {
  return std::find(TextSize::kChoices.begin(), TextSize::kChoices.end(), percent) != TextSize::kChoices.end();
}

}  // namespace

int TextSize::Saved() {
  const int saved = PlayerPrefs::GetInt(keys::kTextSize, kDefault);
  return Offered(saved) ? saved : kDefault;
}

void TextSize::Save(int percent) {
  PlayerPrefs::SetInt(keys::kTextSize, Offered(percent) ? percent : kDefault);
  Apply(Engine::Current());
}

int TextSize::Next() {
  const auto at = std::find(kChoices.begin(), kChoices.end(), Saved());
  // Saved() returns one of the choices, so `at` is not the end; the last choice, 150, wraps to
  // 100.
  return at + 1 == kChoices.end() ? kChoices.front() : *(at + 1);
}

void TextSize::Apply(Engine& engine) {
  // Read raw, because Saved() would already hide a bad value.
  const int saved = PlayerPrefs::GetInt(keys::kTextSize, kDefault);
  if (!Offered(saved))
    Debug::LogWarning("text size " + std::to_string(saved) + "% is not offered: using " +
                      std::to_string(kDefault) + "%");
  engine.system<UiSystem>().setTextScale(static_cast<float>(Saved()) / 100.0f);
}

std::string TextSize::Label(int percent) {
  return std::to_string(percent) + "%";
}

}  // namespace rp
