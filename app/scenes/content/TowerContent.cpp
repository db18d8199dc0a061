/*
 * Fills the tower settings from the document over built-in values. Load reads the text and Parse
 * takes the sites first and then the three kinds, whose common fields go through kindObject. That
 * helper hands back the kind's object, from which Parse reads the numbers that only this kind has.
 */
#include "app/scenes/content/TowerContent.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "app/scenes/content/ContentReader.h"

namespace rp {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxDocument = 64u << 10;
const char* const kSource = "towers";

// The kind's object, or null (with a warning when it is not an object).
const Json* kindObject(const Json& doc, const char* name, TowerContent::Kind& kind) {
  const ContentReader r(kSource, std::string("towers.json ") + name);
  const Json* j = r.object(doc, name);
  if (j == nullptr) return nullptr;
  kind.name = r.text(*j, "name", kind.name);
  kind.price = r.integer(*j, "price", kind.price, 0, 100000000);
  // The lower bound keeps the time between actions above zero.
  kind.interval = r.number(*j, "interval", kind.interval, 0.1f, 3600.0f);
  return j;
}

void readSites(const Json& doc, TowerContent& c) {
  const ContentReader r(kSource, "towers.json sites");
  const Json* list = r.list(doc, "sites");
  if (list == nullptr) return;
  // The sites fill a fixed array by position, so a list of another length is refused whole.
  if (list->size() != TowerContent::kSites) {
    r.warn("should list " + std::to_string(TowerContent::kSites) + " sites; using the default sites");
    return;
  }
  for (std::size_t i = 0; i < TowerContent::kSites; ++i) {
    // Sites are counted from 1 in the log, so index 0 is reported as site 1.
    const ContentReader sr(kSource, "towers.json site " + std::to_string(i + 1));
    // Wrapped because the reader finds a point by its key.
    const Json holder = {{"position", (*list)[i]}};
    // A bad position keeps the default of this one site; the others are still taken.
    c.sites[i] = sr.point(holder, "position", c.sites[i], 1000.0f);
  }
}

}  // namespace

TowerContent TowerContent::Parse(const std::string& json) {
  TowerContent c;
  const std::optional<Json> parsed =
      ContentReader::ParseObject(json, kMaxDocument, kSource, "towers.json", "; using the default towers");
  if (!parsed) return c;
  const Json& doc = *parsed;
  readSites(doc, c);
  // This kind has no numbers beyond the common ones, so the returned object is not needed.
  kindObject(doc, "healing", c.healing);
  if (const Json* j = kindObject(doc, "arrows", c.arrows)) {
    const ContentReader r(kSource, "towers.json arrows");
    c.arrowDamage = r.integer(*j, "damage", c.arrowDamage, 0, 100000000);
    c.arrowRange = r.number(*j, "range", c.arrowRange, 1.0f, 200.0f);
  }
  if (const Json* j = kindObject(doc, "gold", c.gold)) {
    const ContentReader r(kSource, "towers.json gold");
    c.goldAmount = r.integer(*j, "amount", c.goldAmount, 0, 100000000);
  }
  return c;
}

TowerContent TowerContent::Load(const std::filesystem::path& dir) {
  return Parse(ContentReader::ReadFile(dir / "towers.json", kMaxDocument, kSource));
}

}  // namespace rp
