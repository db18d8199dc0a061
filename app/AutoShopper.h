#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace rp {

class Engine;

// How the autoplayer spends gold, as a thrifty player would, through the buttons of the level in play:
// a fallen row is filled first; then the cheapest purchase that lasts (a line upgrade while it still
// brings a stronger stat row, the next unit slot of a line, a catapult level, or a research that pays
// off for a player who only aims the catapult, while none runs); a tower for the level only with the
// gold left over once the cheapest lasting purchase is covered. A purchase that takes a menu (a line's
// pop-up, the research window, a tower site's build menu) is a short plan of taps, one per call.
// The spender instead buys the dearest lasting purchase the gold covers as soon as it can, and a tower
// whenever none is in reach: it saves for nothing.
class AutoShopper {
 public:
  // Presses the named button; false when it is not there to press.
  using TapButton = std::function<bool(const std::string&)>;
  // Presses the screen at a point.
  using TapPoint = std::function<void(Vector2)>;

  AutoShopper(Engine& engine, TapButton tapButton, TapPoint tapPoint)
      : engine_(engine), tapButton_(std::move(tapButton)), tapPoint_(std::move(tapPoint)) {}

  // Off: nothing is bought (the same run without buying).
  bool enabled = true;
  enum class Mode { Thrifty, Spender };
  Mode mode = Mode::Thrifty;

  // One step while the level is in play and the catapult is not being dragged; true when it pressed
  // something (the screen then needs to settle).
  bool step();
  // Gold the purchases took since the last call, for the level's report.
  int takeSpent();
  // Purchases made since the last call.
  int takePurchases();

 private:
  struct Purchase {
    int price = 0;
    // The taps, in order; an empty name is a press on a stretch of field clear of every control (it
    // closes the field menus).
    std::deque<std::string> taps;
  };

  std::optional<Purchase> choose() const;
  std::optional<Purchase> chooseLasting(int gold) const;
  std::vector<Purchase> lastingPurchases() const;
  std::optional<Purchase> nextResearch() const;
  std::optional<Purchase> fillRow() const;
  std::optional<Purchase> tower(int goldLeft) const;
  bool tapClearField();
  // Closes the research window, or the field menus.
  bool closeMenus();
  // A purchase whose taps are done is counted when the gold shows it.
  void settle();

  Engine& engine_;
  TapButton tapButton_;
  TapPoint tapPoint_;
  std::optional<Purchase> plan_;
  // The purchase tapped last and the gold before it.
  std::optional<std::pair<int, int>> checking_;
  int spent_ = 0;
  int purchases_ = 0;
  int cooldown_ = 0;
};

}  // namespace rp
