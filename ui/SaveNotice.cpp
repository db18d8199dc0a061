/*
 * Builds the notice from the store's state each frame and passes it to the screen only when it
 * differs from the last one.
 */
#include "ui/SaveNotice.h"

#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"

namespace rp {

std::string SaveNotice::Message(const SettingsStore& store, double secondsSinceStart) {
  std::string text;
  if (!store.damagedCopy().empty() && secondsSinceStart < kDamagedSaveSeconds)
    text = "Your saved game was damaged. It is kept as " + store.damagedCopy().filename().string() +
           " and a new game has started.";
  if (!store.saveProblem().empty()) {
    // Both problems can hold at once; each then gets its own line.
    if (!text.empty()) text += "\n";
    text += "Progress can't be saved: " + store.saveProblem();
  }
  return text;
}

void SaveNotice::Update() {
  const std::string text = Message(Engine::Current().store(), Time::realtimeSinceStartup());
  // _shown starts empty, which matches the panel being built hidden.
  if (text == _shown) return;
  _shown = text;
  if (message) message->text = text;
  if (panel) panel->SetActive(!text.empty());
}

}  // namespace rp
