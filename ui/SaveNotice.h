#pragma once

#include <string>

#include "engine/Engine.h"

namespace rp {

class SettingsStore;
class Text;

// A small line over every screen while progress cannot be saved, and for a while after a damaged save
// was set aside. It takes no presses and never stops the game. It reads the store each frame, so the
// copy that every scene builds says the same, and it goes once saving works again.
class SaveNotice : public Behaviour {
 public:
  // How long the set-aside message stays, in seconds since the start of the run.
  static constexpr double kDamagedSaveSeconds = 30.0;

  // Built hidden; shown while there is something to say.
  Ref<GameObject> panel;
  Ref<Text> message;

  void Update() override;

  // What the notice says for the store's state; empty when all is well.
  static std::string Message(const SettingsStore& store, double secondsSinceStart);

 private:
  std::string _shown;
};

}  // namespace rp
