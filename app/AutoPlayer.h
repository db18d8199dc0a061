#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoCaster.h"
#include "app/AutoShopper.h"
#include "app/AutoSwiper.h"
#include "app/AutoTutor.h"
#include "app/AutoViewer.h"
#include "engine/core/Math.h"

namespace rp {

class Button;
class Engine;
class GameUI;

// Plays the game the way a player does, through the screen: it taps the buttons a player would tap
// (play, the hints, collect after a win, retry after a loss, the close buttons of windows that open on
// their own; the videos and pickups a player takes through its AutoViewer) by pressing and releasing the
// pointer on them through the input layer, and whenever the catapult is loaded it drags the marker onto
// the group nearest the castle (leading it as it walks) and lets go, or swipes the swipe catapult onto it
// when the player chose that one. While the catapult reloads it spends gold through the AutoShopper.
// Call beforeFrame() once before every engine step.
class AutoPlayer {
 public:
  struct LevelResult {
    int level = 1;  // 1-based
    bool won = false;
    double seconds = 0.0;  // game time from the start of play to the end
    int enemies = 0;
    int bosses = 0;
    int gold = 0;          // the balance once the result window's button has been pressed
    int spent = 0;         // gold the purchases of this level took
    int castleHealth = 0;  // left at the end
    int earned = 0;        // every gold paid in, kills, drops, videos and the reward
    int paidOut = 0;       // every gold paid out: purchases, towers, rampages
    int purchases = 0;
    // "level 3: won in 41.2 s, enemies 36, bosses 1, gold 2480, spent 750"
    std::string line() const;
    // The same and what the line leaves out, as one JSON object after "record ", for programs.
    std::string record() const;
  };

  explicit AutoPlayer(Engine& engine);

  void beforeFrame();

  const std::vector<LevelResult>& results() const { return results_; }
  // Called with every finished level.
  std::function<void(const LevelResult&)> onLevel;
  // Game seconds the level on the field has been played (0 while on the menu).
  double playSeconds() const;
  // Something went wrong that a player could not get past (a button that should be there is missing).
  const std::optional<std::string>& stuck() const { return stuck_; }

  // Its purchases; `shopper().enabled = false` plays without buying.
  AutoShopper& shopper() { return shopper_; }
  // Rampages cost gold too: off, it starts none.
  bool rampagesOn = true;

  // Shots the catapult was aimed and released for.
  int shots() const { return shots_ + swiper_.shots(); }
  const AutoViewer& viewer() const { return viewer_; }
  // Rampages bought from their button.
  int rampages() const { return rampages_; }
  // Whether the attackers press on the sword row hard enough that a player would start a rampage: a
  // crowd of them, or a boss, close in front of it.
  static bool CrowdAtTheDefenders();
  // Where the next shot would go: the group of attackers nearest the castle, led by its walk; none
  // while nothing is on the field in reach.
  static std::optional<Vector3> PickTarget();

  // The visible, usable button whose object has this name, or null.
  static Button* FindButton(const std::string& objectName);

 private:
  // Presses and releases the pointer over the button; false when there is no such button.
  bool tap(const std::string& objectName);
  void tapAt(Vector2 screen);
  void watchScene();
  // Adds every change of the balance to the level's gold in and out.
  void watchWallet();
  bool closeWindowsThatOpenedThemselves();
  void finishLevel(bool won);
  // One step of a drag of the catapult's marker; false when no drag is going on or could start.
  bool aimStep();
  // Starts a rampage when the gold covers it and the defenders are hard pressed.
  bool rampageStep();

  Engine& engine_;
  AutoViewer viewer_;
  // The HUD of the scene load being played (a reload makes a new one).
  std::uint64_t sceneId_ = 0;
  std::optional<double> playStart_;
  int idleFrames_ = 0;
  std::uint64_t walletId_ = 0;
  double earned_ = 0.0;
  double paidOut_ = 0.0;
  std::optional<LevelResult> pending_;
  int pendingFrames_ = 0;
  std::vector<LevelResult> results_;
  std::optional<std::string> stuck_;
  enum class Drag { None, Pressed, Moved };
  Drag drag_ = Drag::None;
  Vector2 dragFrom_{0.0f};
  Vector2 dragTo_{0.0f};
  int aimCooldown_ = 0;
  int shots_ = 0;
  int rampages_ = 0;
  AutoCaster caster_{engine_};
  // Aims the swipe catapult when the level has it.
  AutoSwiper swiper_;
  AutoShopper shopper_;
  // Follows the first level's tutorial.
  AutoTutor tutor_{engine_};
};

}  // namespace rp
