/*
 * Builds the complete default catapult first and then lays the JSON document over it, section by
 * section. Each section reader passes the value already in the struct as the fallback for its key,
 * so a partial document changes only what it names. Where values depend on each other, such as a
 * range and the angle inside it, the reader checks them after reading and puts defaults back if
 * they disagree. The lists keep the lengths the defaults gave them, which lets the level rows
 * refer to rings, muzzles, models and blasts by index.
 */
#include "app/scenes/content/CatapultContent.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/scenes/content/ContentReader.h"
#include "engine/log/Debug.h"
#include "game/catapult/CanonPointController.h"

namespace rp {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxDocument = 1u << 20;

// What every log line of the catapult content starts with.
const char* const kSource = "catapult content";

const Json* object(const Json& doc, const char* key) {
  return ContentReader(kSource, "catapult.json").object(doc, key);
}

// Entry i of list `key`, or null (the default entry stays).
const Json* entry(const Json& doc, const char* key, std::size_t i, const ContentReader& r) {
  // The key is tested before doc[key], because indexing a const document with an absent key is
  // undefined in this JSON library. An absent list or a list that is too short gives null without
  // a log line here, since checkCount has already reported it; only an entry of the wrong type is
  // logged.
  if (!doc.contains(key) || !doc[key].is_array() || i >= doc[key].size()) return nullptr;
  if (doc[key][i].is_object()) return &doc[key][i];
  r.refuse("should be an object; the built-in one stays");
  return nullptr;
}

// Only logs and changes nothing. A key that is absent or is not a list counts as 0 entries, and a
// list that is too long is reported as well, its surplus entries never being read.
void checkCount(const Json& doc, const char* key, std::size_t expected) {
  const std::size_t found = doc.contains(key) && doc[key].is_array() ? doc[key].size() : 0;
  if (found != expected)
    Debug::LogWarning("catapult content: " + std::string(key) + " should have " + std::to_string(expected) +
                      " entries, has " + std::to_string(found) + "; the rest are built in");
}

void readCatapult(const Json& j, CatapultContent::Catapult& c) {
  const ContentReader r(kSource, "catapult");
  c.position = r.point(j, "position", c.position, 1000.0f);
  c.yaw = r.number(j, "yaw", c.yaw, 0.0f, 360.0f);
  c.tilt = r.number(j, "tilt", c.tilt, 5.5f, 34.5f);
  c.firePoint = r.point(j, "firePoint", c.firePoint, 20.0f);
  c.rotationSpeed = r.integer(j, "rotationSpeed", c.rotationSpeed, 0, 360);
  c.verRotationSpeed = r.integer(j, "verRotationSpeed", c.verRotationSpeed, 0, 360);
  c.rotateRangeMin = r.integer(j, "rotateRangeMin", c.rotateRangeMin, 0, 360);
  c.rotateRangeMax = r.integer(j, "rotateRangeMax", c.rotateRangeMax, 0, 360);
  // Needs yaw and both limits to be read already. The comparison is strict, so a start yaw equal
  // to a limit is refused too. The replacement follows the yaw that was read, cut to whole
  // degrees: 200.5 gives 170 to 230.
  if (!(c.rotateRangeMin < c.yaw && c.yaw < c.rotateRangeMax)) {
    r.warn("the turn range must hold the start yaw; using the default range around it");
    c.rotateRangeMin = static_cast<int>(c.yaw) - 30;
    c.rotateRangeMax = static_cast<int>(c.yaw) + 30;
  }
}

void readSwipe(const Json& j, CatapultContent::Swipe& s) {
  const ContentReader r(kSource, "swipe");
  s.powerMin = r.number(j, "powerMin", s.powerMin, 0.5f, 200.0f);
  s.powerMax = r.number(j, "powerMax", s.powerMax, 0.5f, 200.0f);
  // Equal powers are refused as well. Both ends go back together, because one read value beside
  // one default could still be in the wrong order: a powerMin of 30 does not fit below the default
  // powerMax of 22.
  if (!(s.powerMin < s.powerMax)) {
    r.warn("powerMin must be below powerMax; using the default range");
    s.powerMin = CatapultContent::Swipe{}.powerMin;
    s.powerMax = CatapultContent::Swipe{}.powerMax;
  }
  s.elevation = r.number(j, "elevation", s.elevation, -45.0f, 85.0f);
  s.rotationSpeed = r.number(j, "rotationSpeed", s.rotationSpeed, 0.0f, 100.0f);
  s.verRotationSpeed = r.number(j, "verRotationSpeed", s.verRotationSpeed, 0.0f, 100.0f);
  s.rotateRangeMin = r.number(j, "rotateRangeMin", s.rotateRangeMin, 0.0f, 360.0f);
  s.rotateRangeMax = r.number(j, "rotateRangeMax", s.rotateRangeMax, 0.0f, 360.0f);
  s.points = r.integer(j, "points", s.points, 2, 1000);
  s.pointSeconds = r.number(j, "pointSeconds", s.pointSeconds, 0.01f, 1.0f);
  s.drop = r.colour(j, "drop", s.drop);
}

void readMarker(const Json& j, CatapultContent::Marker& m) {
  const ContentReader r(kSource, "marker");
  m.start = r.point(j, "start", m.start, 1000.0f);
  using Marker = CanonPointController;
  // Only x and z are compared, with the edges themselves allowed. One coordinate outside replaces
  // the whole point, so the marker never starts at a mix of authored and default coordinates.
  if (m.start.x < Marker::kMinX || m.start.x > Marker::kMaxX || m.start.z < Marker::kMinZ ||
      m.start.z > Marker::kMaxZ) {
    r.warn("start should lie on the field; using the default");
    m.start = CatapultContent::Marker{}.start;
  }
  // The height in the document has no effect; the marker starts at the controller's own height,
  // even when the default start was used.
  m.start.y = Marker::kHeight;
  m.aimDepth = r.number(j, "aimDepth", m.aimDepth, 0.0f, 2.0f);
  // A negative size is mirrored to a positive one, so -2.2 gives the same press box as 2.2.
  m.pressSize = glm::abs(r.point(j, "pressSize", m.pressSize, 20.0f));
  m.centre = r.colour(j, "centre", m.centre);
}

void readLine(const Json& j, CatapultContent::Line& l) {
  const ContentReader r(kSource, "line");
  l.step = r.number(j, "step", l.step, 0.0f, 5.0f);
  l.width = r.number(j, "width", l.width, 0.01f, 5.0f);
  l.colour = r.colour(j, "colour", l.colour);
  l.dash = r.number(j, "dash", l.dash, 0.01f, 10.0f);
  l.gap = r.number(j, "gap", l.gap, 0.0f, 10.0f);
}

void readBall(const Json& j, CatapultContent::Ball& b) {
  const ContentReader r(kSource, "ball");
  b.radius = r.number(j, "radius", b.radius, 0.05f, 3.0f);
  b.colour = r.colour(j, "colour", b.colour);
}

void readRing(const Json& j, const ContentReader& r, CatapultContent::Ring& ring) {
  ring.name = r.text(j, "name", ring.name);
  ring.colour = r.colour(j, "colour", ring.colour);
  ring.outer = r.number(j, "outer", ring.outer, 0.05f, 10.0f);
  // Has to follow outer, whose value sets the upper limit here: with an outer radius of 2 the
  // inner one may reach 1.98, which keeps the ring from closing to zero width.
  ring.inner = r.number(j, "inner", ring.inner, 0.0f, ring.outer * 0.99f);
}

void readMuzzle(const Json& j, const ContentReader& r, CatapultContent::Muzzle& m) {
  m.name = r.text(j, "name", m.name);
  m.colour = r.colour(j, "colour", m.colour);
  m.smoke = r.colour(j, "smoke", m.smoke);
  m.count = r.integer(j, "count", m.count, 1, 400);
  m.size = r.number(j, "size", m.size, 0.01f, 5.0f);
  m.speed = r.number(j, "speed", m.speed, 0.0f, 100.0f);
}

void readBlast(const Json& j, const ContentReader& r, CatapultContent::Blast& b) {
  b.colour = r.colour(j, "colour", b.colour);
  b.accent = r.colour(j, "accent", b.accent);
  b.size = r.number(j, "size", b.size, 0.1f, 5.0f);
  // An absent key keeps the default parts without a warning; only a value of the wrong type is
  // logged.
  if (!j.contains("parts")) return;
  if (!j["parts"].is_array()) {
    r.warn("parts should be a list of names; using the default");
    return;
  }
  std::vector<std::string> parts;
  for (const Json& p : j["parts"]) {
    const std::vector<std::string>& known = CatapultContent::BlastParts();
    // Names must match exactly. The accepted ones keep the document's order, and a name given
    // twice stays in twice.
    if (p.is_string() && std::find(known.begin(), known.end(), p.get<std::string>()) != known.end()) {
      parts.push_back(p.get<std::string>());
    } else {
      r.warn("unknown part " + p.dump() + " left out");
    }
  }
  // A list that is empty or holds only unknown names leaves the default parts, so a blast always
  // has at least one.
  if (!parts.empty()) b.parts = parts;
}

void readModel(const Json& j, const ContentReader& r, CatapultContent::Model& m) {
  m.name = r.text(j, "name", m.name);
  m.wood = r.colour(j, "wood", m.wood);
  m.dark = r.colour(j, "dark", m.dark);
  m.trim = r.colour(j, "trim", m.trim);
  m.accent = r.colour(j, "accent", m.accent);
  m.size = r.number(j, "size", m.size, 0.5f, 2.0f);
  // Only 4 or 6 can come out; a 5 in the document becomes 6.
  m.wheels = r.integer(j, "wheels", m.wheels, 4, 6) >= 5 ? 6 : 4;
  m.bands = r.flag(j, "bands", m.bands);
  m.counterweight = r.flag(j, "counterweight", m.counterweight);
  m.spikes = r.flag(j, "spikes", m.spikes);
  m.banner = r.flag(j, "banner", m.banner);
}

void readLevel(const Json& j, const ContentReader& r, CanonLevelRow& row) {
  // The upper limits here are the last indices of the lists that Defaults fills, and readList
  // never resizes those lists, so a number within its limit always finds an entry. Changing one of
  // the counts moves the limit with it.
  row.circle = r.integer(j, "circle", row.circle, 0, CatapultContent::kRings - 1);
  row.muzzle = r.integer(j, "muzzle", row.muzzle, 0, CatapultContent::kMuzzles - 1);
  row.model = r.integer(j, "model", row.model, 0, CatapultContent::kModels - 1);
  row.blastRadius = r.integer(j, "radius", row.blastRadius, 1, 20);
  row.coolDownStage = r.integer(j, "coolDown", row.coolDownStage, 1, 3);
  row.blast = r.integer(j, "blast", row.blast, 0, CatapultContent::kBlasts - 1);
}

// Walks the default list rather than the document's and hands each entry to `read` to be changed
// in place. With two rings in the document, the first two are overlaid, the third stays built in,
// and checkCount logs the difference once.
template <class T, class Fn>
void readList(const Json& doc, const char* key, std::vector<T>& list, const char* what, Fn read) {
  checkCount(doc, key, list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ContentReader r(kSource, "catapult.json " + std::string(what) + " " + std::to_string(i));
    if (const Json* j = entry(doc, key, i, r)) read(*j, r, list[i]);
  }
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. readBlast accepts no other names.
const std::vector<std::string>& CatapultContent::BlastParts() {
  static const std::vector<std::string> parts{"burst", "ring", "sparks", "smoke", "slash", "pillar"};
  return parts;
}

CatapultContent CatapultContent::Defaults() {
  CatapultContent c;
  // The three colours the upgrade cycles through: yellow, blue, green.
  const Color main[3] = {Color::Rgb(255, 190, 60), Color::Rgb(90, 180, 255), Color::Rgb(120, 235, 90)};
  const Color accent[3] = {Color::Rgb(255, 90, 30), Color::Rgb(220, 245, 255), Color::Rgb(40, 160, 70)};
  const char* names[3] = {"yellow", "blue", "green"};
  for (std::size_t k = 0; k < 3; ++k) {
    c.rings.push_back({names[k], main[k]});
    c.muzzles.push_back({names[k], main[k]});
  }
  for (std::size_t i = 0; i < kBlasts; ++i) {
    // The size grows by 0.05 per blast, from 1.0 for the first to 2.0 for the last, index 20.
    Blast b{main[i % 3], accent[i % 3], 1.0f + 0.05f * static_cast<float>(i), {"burst", "smoke"}};
    if (i >= 3) b.parts.push_back("ring");
    // Assigns the whole list instead of adding to it, so it must come after the ring line, whose
    // part it drops for 6 to 8, and before the later additions. Index 4 ends with burst, smoke and
    // ring, 7 with slash, sparks and smoke, and 16 with burst, smoke, ring, sparks and pillar.
    if (i >= 6 && i <= 8) b.parts = {"slash", "sparks", "smoke"};
    if (i >= 9) b.parts.push_back("sparks");
    if (i >= 15) b.parts.push_back("pillar");
    c.blasts.push_back(b);
  }
  // Each model keeps the features of the one before it and adds to them: index 3 has bands,
  // counterweight and spikes on 4 wheels at size 1.18, and index 4 is the first with 6 wheels.
  for (std::size_t i = 0; i < kModels; ++i) {
    Model m;
    m.name = "Catapult " + std::to_string(i + 1);
    m.size = 1.0f + 0.06f * static_cast<float>(i);
    m.bands = i >= 1;
    m.counterweight = i >= 2;
    m.spikes = i >= 3;
    m.wheels = i >= 4 ? 6 : 4;
    m.banner = i >= 5;
    c.models.push_back(m);
  }
  // Every third model level the model changes, every sixth or so the radius and the reload; model
  // level 14 keeps the smaller radius.
  const int model[kLevels] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5};
  for (int i = 0; i < static_cast<int>(kLevels); ++i) {
    // Index 13 already has radius 5, 14 drops back to 4, and 15 onwards has 5 again. The reload
    // stage makes no such exception and stays at 3 from 13 on.
    const int radius = i < 6 ? 3 : (i < 13 || i == 14) ? 4 : 5;
    const int stage = i < 6 ? 1 : i < 13 ? 2 : 3;
    // The row is filled by position, so these values depend on the order of the row's fields.
    // Index 14 gives ring 2, muzzle 2, model 4, radius 4, stage 3 and blast 14.
    c.levels.push_back({i % 3, i % 3, model[i], radius, stage, i});
  }
  return c;
}

CatapultContent CatapultContent::Load(const std::filesystem::path& file) {
  return Parse(ContentReader::ReadFile(file, kMaxDocument, kSource), file.string());
}

// Text that does not parse to an object returns the defaults untouched. Otherwise every section is
// read independently, so a bad one does not keep the others from being used.
CatapultContent CatapultContent::Parse(const std::string& text, const std::string& name) {
  CatapultContent c = Defaults();
  const std::optional<Json> parsed =
      ContentReader::ParseObject(text, kMaxDocument, kSource, name, "; using the built-in catapult");
  if (!parsed) return c;
  const Json& doc = *parsed;
  if (const Json* j = object(doc, "catapult")) readCatapult(*j, c.catapult);
  if (const Json* j = object(doc, "swipe")) readSwipe(*j, c.swipe);
  if (const Json* j = object(doc, "marker")) readMarker(*j, c.marker);
  if (const Json* j = object(doc, "line")) readLine(*j, c.line);
  if (const Json* j = object(doc, "ball")) readBall(*j, c.ball);
  readList(doc, "rings", c.rings, "ring", readRing);
  readList(doc, "muzzles", c.muzzles, "muzzle", readMuzzle);
  readList(doc, "blasts", c.blasts, "blast", readBlast);
  readList(doc, "models", c.models, "model", readModel);
  readList(doc, "levels", c.levels, "level", readLevel);
  return c;
}

}  // namespace rp
