#pragma once

#include <string>

namespace rp {

// A development aid for screenshots: brings up one screen of the game on request.
class DevScreens {
 public:
  // Whether the screen belongs to a level (play must have started before it opens).
  static bool NeedsPlay(const std::string& screen);
  // Before the game scene loads: what the screen needs saved ("offline" moves the last session back
  // half an hour, so that the menu offers the offline earnings).
  static void Prepare(const std::string& screen);
  // Opens the screen through the game's own operations; false (with a log line) when it cannot.
  static bool Open(const std::string& screen);

 private:
  static void buildTowers();
  static void buyRampage();
  static void grantBoosts();
  // The spell panel opened, or a spell cast for free (a dropped poison cloud); false for another name.
  static bool openSpell(const std::string& screen);
};

}  // namespace rp
