/*
 * Builds the spells' field layout by starting from the built-in values and replacing those that
 * the document gives in a usable form. Load reads the text and Parse walks its sections, with
 * helpers for the point lists, the wheel and the bomber. Single numbers and points fall back one
 * by one, while a list is taken whole or not at all. A section's reader carries the section's
 * name, so a warning tells where the bad value stands.
 */
#include "app/scenes/content/SpellContent.h"

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/scenes/content/ContentReader.h"

namespace rp {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxDocument = 64u << 10;
const char* const kSource = "spells";
constexpr float kReach = 1000.0f;
// The wheel has at most the seven spells and its idle face.
constexpr std::size_t kMostFaces = 7;

// A list of points under `key`; the default stays when any of them is unreadable or the list is empty.
void readPoints(const ContentReader& r, const Json& j, const char* key, std::vector<Vector3>& points) {
  const Json* list = r.list(j, key);
  if (list == nullptr) return;
  std::vector<Vector3> read;
  for (const Json& item : *list) {
    // Stands for "unreadable": it lies at twice the reach, outside what the reader accepts, so no
    // point of the document can equal it.
    const Vector3 none(2.0f * kReach);
    // The reader looks points up by key, so the bare list item is wrapped in an object of one key.
    const Vector3 p = r.point(Json{{key, item}}, key, none, kReach);
    // One bad point drops the whole list, as a half-read list would leave out pylons or emitters.
    if (p == none) return;
    read.push_back(p);
  }
  if (read.empty()) {
    r.warn(std::string(key) + " should list at least one point; using the default ones");
    return;
  }
  points = std::move(read);
}

void readFaces(const Json& doc, SpellContent& c) {
  const ContentReader r(kSource, "spells.json wheelFaces");
  const Json* list = r.list(doc, "wheelFaces");
  if (list == nullptr) return;
  std::vector<int> faces;
  for (const Json& id : *list) {
    // Read wide: a number past the int would otherwise wrap round to a spell id.
    const std::int64_t spell = id.is_number_integer() ? id.get<std::int64_t>() : -1;
    // 4294967297 narrowed to 32 bits would be 1; read wide, it fails this test. Anything that is
    // not an integer arrives as -1 and fails too.
    if (spell < 0 || spell > 8) {
      r.warn("every face should be a spell id from 0 to 8; using the default faces");
      return;
    }
    faces.push_back(static_cast<int>(spell));
  }
  // The ids may repeat; only their count is limited.
  if (faces.empty() || faces.size() > kMostFaces) {
    r.warn("should list 1 to " + std::to_string(kMostFaces) + " faces; using the default faces");
    return;
  }
  c.wheelFaces = std::move(faces);
}

void readBomber(const Json& doc, SpellContent::Bomber& b) {
  const ContentReader r(kSource, "spells.json bomber");
  const Json* j = r.object(doc, "bomber");
  if (j == nullptr) return;
  // Each read passes the current value as its fallback, so a bad speed does not cost the bomber
  // its spawn point.
  b.spawn = r.point(*j, "spawn", b.spawn, kReach);
  b.target = r.point(*j, "target", b.target, kReach);
  b.speed = r.number(*j, "speed", b.speed, 0.1f, 100.0f);
  b.blastRadius = r.number(*j, "blastRadius", b.blastRadius, 0.1f, 50.0f);
}

}  // namespace

SpellContent SpellContent::Parse(const std::string& json) {
  SpellContent c;
  const std::optional<Json> parsed =
      ContentReader::ParseObject(json, kMaxDocument, kSource, "spells.json", "; using the default spells");
  // An unusable document ends here with the built-in values untouched.
  if (!parsed) return c;
  const Json& doc = *parsed;
  // When the section gives no object, its fields are not read and the group keeps its defaults.
  if (const Json* j = ContentReader(kSource, "spells.json handles").object(doc, "handles")) {
    const ContentReader r(kSource, "spells.json handles");
    c.handles.mine = r.point(*j, "mine", c.handles.mine, kReach);
    c.handles.poison = r.point(*j, "poison", c.handles.poison, kReach);
    c.handles.pressSize = r.point(*j, "pressSize", c.handles.pressSize, 50.0f);
  }
  const ContentReader r(kSource, "spells.json");
  c.mineRadius = r.number(doc, "mineRadius", c.mineRadius, 0.1f, 20.0f);
  c.poisonSize = r.point(doc, "poisonSize", c.poisonSize, 100.0f);
  readBomber(doc, c.bomber);
  if (const Json* j = ContentReader(kSource, "spells.json stun").object(doc, "stun")) {
    const ContentReader sr(kSource, "spells.json stun");
    // The pylons and the zone are read apart: a bad pylon list still lets a good zone through.
    readPoints(sr, *j, "pylons", c.stun.pylons);
    c.stun.zone = sr.point(*j, "zone", c.stun.zone, 100.0f);
  }
  if (const Json* j = ContentReader(kSource, "spells.json meteor").object(doc, "meteor")) {
    const ContentReader mr(kSource, "spells.json meteor");
    readPoints(mr, *j, "emitters", c.meteor.emitters);
    c.meteor.rate = mr.number(*j, "rate", c.meteor.rate, 0.1f, 500.0f);
  }
  c.iceCentre = r.point(doc, "iceCentre", c.iceCentre, kReach);
  c.iceSize = r.point(doc, "iceSize", c.iceSize, kReach);
  readFaces(doc, c);
  return c;
}

SpellContent SpellContent::Load(const std::filesystem::path& dir) {
  return Parse(ContentReader::ReadFile(dir / "spells.json", kMaxDocument, kSource));
}

}  // namespace rp
