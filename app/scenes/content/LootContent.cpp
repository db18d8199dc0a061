/*
 * Reads the chest points and the boss portrait count from a JSON text, laying what is readable
 * over the struct's defaults.
 */
#include "app/scenes/content/LootContent.h"

#include <nlohmann/json.hpp>

#include "app/scenes/content/ContentReader.h"

namespace rp {

namespace {

using Json = nlohmann::json;
constexpr std::size_t kMaxDocument = 16u << 10;
const char* const kSource = "loot";

}  // namespace

LootContent LootContent::Parse(const std::string& json) {
  LootContent c;
  const std::optional<Json> parsed =
      ContentReader::ParseObject(json, kMaxDocument, kSource, "loot.json", "; using the default loot");
  if (!parsed) return c;
  const ContentReader r(kSource, "loot.json");
  c.bossPortraits = r.integer(*parsed, "bossPortraits", c.bossPortraits, 1, 40);
  const Json* points = r.list(*parsed, "chestPoints");
  if (points == nullptr) return c;
  std::vector<Vector3> read;
  for (std::size_t i = 0; i < points->size(); ++i) {
    const ContentReader pr(kSource, "loot.json chest point " + std::to_string(i + 1));
    // point() looks a value up by key, so the bare list entry is wrapped in an object first.
    const Json holder = {{"at", (*points)[i]}};
    // A bad point is replaced, not dropped, with the defaults taken in turn: the fifth entry falls
    // back to the first default, (4, -0.8, 12).
    read.push_back(pr.point(holder, "at", c.chestPoints[i % c.chestPoints.size()], 1000.0f));
  }
  if (read.empty()) {
    r.warn("lists no chest points; using the default points");
    return c;
  }
  c.chestPoints = std::move(read);
  return c;
}

LootContent LootContent::Load(const std::filesystem::path& file) {
  return Parse(ContentReader::ReadFile(file, kMaxDocument, kSource));
}

}  // namespace rp
