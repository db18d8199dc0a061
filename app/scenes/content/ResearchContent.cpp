/*
 * Reads the research items and catapult attack values from a JSON document, or supplies built-in
 * ones. ReadItem refuses an item whose id or number lists are unusable, and the built-in items
 * step in only when no item is left. The attack list falls back separately. Authored prices are
 * compared but not used: each level's price is computed from UpgradeDetails::kPriceStep, in
 * ReadItem and in Defaults alike.
 */
#include "app/scenes/content/ResearchContent.h"

#include <algorithm>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/scenes/content/ContentReader.h"
#include "engine/log/Debug.h"
#include "game/upgrades/UpgradeDetails.h"

namespace rp {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxDocument = 1u << 20;
constexpr const char* kSource = "research content";
// No level takes longer than a month, or costs more than a player can hold.
constexpr double kLongest = 30.0 * 24 * 3600;
// Also keeps prices, gems and attack values within int, to which they are cast later.
constexpr double kMost = 1'000'000'000;
constexpr std::size_t kMostLevels = 1000;

// A list of numbers from lo to hi; nothing (with a line) when any entry is not one.
std::optional<std::vector<double>> Numbers(const Json& j, const char* key, double lo, double hi,
                                           const ContentReader& r) {
  const Json* list = r.list(j, key);
  if (list == nullptr || list->empty() || list->size() > kMostLevels) {
    r.refuse(std::string(key) + " should be a list of 1 to " + std::to_string(kMostLevels) + " numbers");
    return std::nullopt;
  }
  std::vector<double> out;
  for (const Json& v : *list) {
    // One bad entry refuses the whole list, because leaving it out would shift every later number
    // down one place.
    if (!v.is_number() || !(v.get<double>() >= lo && v.get<double>() <= hi)) {
      r.refuse(fmt::format("{} holds {}, not a number from {:g} to {:g}", key, v.dump(), lo, hi));
      return std::nullopt;
    }
    out.push_back(v.get<double>());
  }
  return out;
}

std::optional<ResearchContent::Item> ReadItem(const Json& j, const ContentReader& r) {
  ResearchContent::Item item;
  item.id = r.integer(j, "id", -1, 0, 999);
  if (item.id < 0) {
    r.refuse("needs an id from 0 to 999; the item is left out");
    return std::nullopt;
  }
  item.name = r.text(j, "name", "Research " + std::to_string(item.id));
  item.effect = r.text(j, "effect", "");
  const auto& known = ResearchContent::Effects();
  // An unknown effect does not cost the item: it stays in the list with its effect cleared, and
  // its times and prices are read as usual.
  if (std::find(known.begin(), known.end(), item.effect) == known.end()) {
    r.warn("unknown effect '" + item.effect + "'; the item improves nothing");
    item.effect.clear();
  }
  const auto times = Numbers(j, "times", 1.0, kLongest, r);
  const auto prices = Numbers(j, "prices", 0.0, kMost, r);
  const auto gems = Numbers(j, "gemPrices", 0.0, kMost, r);
  // Tested only after all three are read, so every bad list gets its log line.
  if (!times || !prices || !gems) return std::nullopt;
  // The shortest list decides: with 10 times, 8 prices and 10 gem prices the item has 8 levels,
  // and the loop does not read past an end.
  const std::size_t levels = std::min({times->size(), prices->size(), gems->size()});
  if (times->size() != levels || prices->size() != levels || gems->size() != levels)
    r.warn("times, prices and gemPrices differ in length; the item stops after level " +
           std::to_string(levels));
  for (std::size_t level = 0; level < levels; ++level) {
    item.times.push_back(static_cast<float>((*times)[level]));
    item.gemPrices.push_back(static_cast<int>((*gems)[level]));
    // The label shows what a start charges.
    const int charged = UpgradeDetails::kPriceStep * static_cast<int>(level + 1);
    // level counts from 0, so charged is one step for the first level and three for the third; the
    // authored price, cut to a whole number, only decides whether to warn.
    if (static_cast<int>((*prices)[level]) != charged)
      r.warn("price of level " + std::to_string(level) + " should be " + std::to_string(charged) +
             ", what a start charges; showing that");
    item.prices.push_back(charged);
  }
  return item;
}

}  // namespace

// Defaults pairs these with its names by index, so a change of order here must be made there too.
const std::vector<std::string>& ResearchContent::Effects() {
  static const std::vector<std::string> effects{"EarnBuild", "IncomeMoney", "BoostDamage",
                                                "TapDamage", "Rampage",     "UpgradeCatapults"};
  return effects;
}

ResearchContent ResearchContent::Defaults() {
  ResearchContent c;
  const char* names[] = {"Gold per minute", "Gold per kill",  "Spell damage",
                         "Tap damage",      "Rampage length", "Catapult attack"};
  // Five minutes to eight hours over ten levels.
  const std::vector<float> times{300, 600, 1200, 1800, 3600, 7200, 10800, 14400, 21600, 28800};
  const std::vector<int> gems{5, 10, 15, 25, 40, 60, 80, 100, 140, 180};
  for (int i = 0; i < 6; ++i) {
    // Prices start empty here and are filled by the loop below; times and gems both hold ten
    // values, one per level.
    Item item{i, names[i], Effects()[static_cast<std::size_t>(i)], times, {}, gems};
    for (int level = 0; level < static_cast<int>(times.size()); ++level)
      item.prices.push_back(UpgradeDetails::kPriceStep * (level + 1));
    c.items.push_back(item);
  }
  c.catapultAttack = {300, 330, 360, 400, 440, 480, 530, 580, 640, 700, 770};
  return c;
}

ResearchContent ResearchContent::Load(const std::filesystem::path& file) {
  return Parse(ContentReader::ReadFile(file, kMaxDocument, kSource), file.string());
}

ResearchContent ResearchContent::Parse(const std::string& text, const std::string& name) {
  const std::optional<Json> doc =
      ContentReader::ParseObject(text, kMaxDocument, kSource, name, "; using the built-in research");
  if (!doc) return Defaults();
  ResearchContent c;
  const ContentReader top(kSource, "research.json");
  std::set<int> ids;
  if (const Json* items = top.list(*doc, "items")) {
    for (std::size_t i = 0; i < items->size(); ++i) {
      const ContentReader r(kSource, "research.json item " + std::to_string(i));
      if (!(*items)[i].is_object()) {
        r.refuse("should be an object; the item is left out");
        continue;
      }
      std::optional<Item> item = ReadItem((*items)[i], r);
      // The first item with an id wins. An item ReadItem refused does not reach the insert, so it
      // does not reserve its id.
      if (item && !ids.insert(item->id).second) {
        r.refuse("repeats id " + std::to_string(item->id) + "; the item is left out");
        continue;
      }
      if (item) c.items.push_back(std::move(*item));
    }
  }
  if (c.items.empty()) {
    top.refuse("has no readable item; using the built-in research");
    c.items = Defaults().items;
  }
  const auto attack = Numbers(*doc, "catapultAttack", 0.0, kMost, top);
  // Set before looking at attack, so a missing or bad list leaves the built-in values.
  c.catapultAttack = Defaults().catapultAttack;
  if (attack) {
    c.catapultAttack.clear();
    for (double a : *attack) c.catapultAttack.push_back(static_cast<int>(a));
  }
  return c;
}

}  // namespace rp
