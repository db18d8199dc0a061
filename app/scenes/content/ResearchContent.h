#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rp {

// The timed research, read from assets/upgrades/research.json: each item's id (it names the saved
// keys), its name, the effect it improves and, per level, the research seconds, the gold price and the
// gem price of finishing at once; and the catapult attack values the catapult item shows. Anything
// unreadable is logged and left out or replaced by the built-in research, so the game always has some.
struct ResearchContent {
  // The effects an item can carry.
  static const std::vector<std::string>& Effects();

  struct Item {
    int id = 0;
    std::string name;
    std::string effect;
    std::vector<float> times;
    std::vector<int> prices;
    std::vector<int> gemPrices;
  };

  std::vector<Item> items;
  std::vector<int> catapultAttack;

  static ResearchContent Load(const std::filesystem::path& file);
  static ResearchContent Parse(const std::string& text, const std::string& name);
  static ResearchContent Defaults();
};

}  // namespace rp
