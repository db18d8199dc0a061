/*
 * Reads the field, units and levels documents into a BattleContent and leaves out entries that the
 * battle could not play. The order matters, because later steps check against earlier ones: the
 * field gives the bounds and spawn points, the units give the kinds that groups may name, and the
 * groups give what the waves of a level may name. A bad entry is dropped or repaired while the
 * rest is kept. If no level is left, Parse returns the built-in battle on the field that was read.
 */
#include "app/scenes/content/BattleContent.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/scenes/content/ContentReader.h"
#include "engine/log/Debug.h"
#include "game/battle/QuestManager.h"

namespace rp {

namespace {

using Json = nlohmann::json;

// Documents larger than this are not content but a mistake (or worse).
constexpr std::size_t kMaxDocument = 4u << 20;
// Counted over the units accepted into a group, so entries that were left out do not use up the
// limit.
constexpr int kMaxUnitsPerGroup = 64;
// Waves beyond this are cut without a log line.
constexpr int kMaxWaves = 500;

// What every log line of the battle content starts with.
const char* const kSource = "battle content";

// A point of the field, or nothing (with a warning) when it is not one.
std::optional<Vector3> pointValue(const ContentReader& r, const Json& v, const std::string& key) {
  // The kinds are checked first because the JSON library throws when a value that is not a number
  // is read as one.
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
    r.warn(key + " should be [x, y, z]");
    return std::nullopt;
  }
  const Vector3 p(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  // A JSON number such as 1e300 is finite as a double but too large for a float, hence the check
  // after the conversion. The length also limits the point to 10000 units from the origin.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || glm::length(p) > 1e4f) {
    r.warn(key + " is out of range");
    return std::nullopt;
  }
  return p;
}

// An absent key gives nothing and logs nothing, so the caller quietly keeps its default; a
// malformed point is logged by pointValue.
std::optional<Vector3> point(const ContentReader& r, const Json& j, const char* key) {
  if (!j.contains(key)) return std::nullopt;
  return pointValue(r, j[key], key);
}

// This and readFile fix the size limit and the log prefix, so the three documents are treated
// alike.
std::optional<Json> parseDocument(const std::string& text, const char* name) {
  return ContentReader::ParseObject(text, kMaxDocument, kSource, name);
}

std::string readFile(const std::filesystem::path& path) {
  return ContentReader::ReadFile(path, kMaxDocument, kSource);
}

// An entry of a list or map that should be an object; another kind is left out with an error line.
bool isEntry(const ContentReader& r, const Json& j, const std::string& name = "") {
  if (j.is_object()) return true;
  r.refuse((name.empty() ? "" : name + " ") + "should be an object; left out");
  return false;
}

// The navigation mesh is the field: a unit placed beside it never walks, so it never dies and its level
// is never won.
bool onField(const BattleContent::Field& f, const Vector3& p) {
  // The edges count as on the field, and the height is not looked at.
  return p.x >= f.xMin && p.x <= f.xMax && p.z >= f.zMin && p.z <= f.zMax;
}

std::string pointText(const Vector3& p) {
  return fmt::format("[{}, {}, {}]", p.x, p.y, p.z);
}

void readField(const Json& doc, BattleContent::Field& f) {
  const ContentReader r(kSource, "field.json");
  if (const Json* field = r.object(doc, "field")) {
    const Json& j = *field;
    f.xMin = r.number(j, "xMin", f.xMin, -1000.0f, 1000.0f);
    f.xMax = r.number(j, "xMax", f.xMax, -1000.0f, 1000.0f);
    f.zMin = r.number(j, "zMin", f.zMin, -1000.0f, 1000.0f);
    f.zMax = r.number(j, "zMax", f.zMax, -1000.0f, 1000.0f);
    f.groundY = r.number(j, "groundY", f.groundY, -1000.0f, 1000.0f);
    // Checked after all four bounds are read, since a bound from the document may clash with a
    // default one. xMin 10 with xMax 10 has no area, for instance. The reset also drops groundY,
    // and it has to stay ahead of the castle, target and spawn points, or it would wipe them.
    if (f.xMax <= f.xMin || f.zMax <= f.zMin) {
      r.warn("the field has no area; using the default field");
      f = BattleContent::Field{};
    }
  }
  if (const Json* castle = r.object(doc, "castle")) {
    if (auto p = point(r, *castle, "position")) f.castlePosition = *p;
    if (const Json* trigger = r.object(*castle, "trigger")) {
      if (auto p = point(r, *trigger, "center")) f.castleTriggerCenter = *p;
      // A negative extent is turned positive: [-2, 3, 4] becomes [2, 3, 4].
      if (auto p = point(r, *trigger, "size")) f.castleTriggerSize = glm::abs(*p);
    }
  }
  if (auto p = point(r, doc, "target")) f.target = *p;
  if (const Json* points = r.list(doc, "spawnPoints")) {
    // The limit of 64 counts list entries, including those left out below.
    for (std::size_t i = 0; i < points->size() && i < 64; ++i) {
      const std::string name = "spawn point " + std::to_string(i + 1);
      const auto p = pointValue(r, (*points)[i], name);
      if (!p) continue;
      // This test needs the final bounds, so the spawn points are read after the field block.
      if (!onField(f, *p)) {
        r.refuse(name + " " + pointText(*p) + " is off the field; left out");
        continue;
      }
      f.spawnPoints.push_back(*p);
    }
  }
  // Guarantees at least one spawn point for the code that follows. With xMax 35, zMin 5 and zMax
  // 37, the point is at x = 32 and z = 21, in the middle of the far side.
  if (f.spawnPoints.empty()) {
    r.warn("no spawn points; spawning at the far end of the field");
    f.spawnPoints.emplace_back(f.xMax - 3.0f, f.groundY, 0.5f * (f.zMin + f.zMax));
  }
}

void readUnits(const Json& doc, BattleContent& c) {
  const ContentReader file(kSource, "units.json");
  // Hats and death effects are read before the enemies, which are checked against both maps. In
  // another order every hat and effect named by an enemy would be unknown.
  if (const Json* hats = file.object(doc, "hats")) {
    for (const auto& [id, j] : hats->items()) {
      const ContentReader r(kSource, "units.json hat " + id);
      if (!isEntry(r, j)) continue;
      BattleContent::Hat hat;
      hat.shape = r.text(j, "shape", hat.shape);
      hat.colour = r.colour(j, "colour", hat.colour);
      c.hats[id] = hat;
    }
  }
  if (const Json* effects = file.object(doc, "deathEffects")) {
    for (const auto& [id, j] : effects->items()) {
      const ContentReader r(kSource, "units.json death effect " + id);
      if (!isEntry(r, j)) continue;
      BattleContent::DeathEffect e;
      e.colour = r.colour(j, "colour", e.colour);
      e.count = r.integer(j, "count", e.count, 1, 500);
      e.size = r.number(j, "size", e.size, 0.01f, 5.0f);
      c.deathEffects[id] = e;
    }
  }
  if (const Json* enemies = file.object(doc, "enemies")) {
    for (const auto& [id, j] : enemies->items()) {
      const ContentReader r(kSource, "units.json enemy " + id);
      if (!isEntry(r, j)) continue;
      BattleContent::EnemyKind k;
      k.id = id;
      k.health = r.integer(j, "health", k.health, 1, 10000000);
      k.attack = r.integer(j, "attack", k.attack, 0, 10000000);
      k.attackTimer = r.number(j, "attackTimer", k.attackTimer, 0.05f, 60.0f);
      k.bomber = r.flag(j, "bomber", k.bomber);
      k.runIndex = r.integer(j, "runIndex", k.runIndex, 0, 9);
      k.model = r.text(j, "model", k.model);
      k.scale = r.number(j, "scale", k.scale, 0.1f, 10.0f);
      k.body = r.colour(j, "body", k.body);
      k.accent = r.colour(j, "accent", k.accent);
      k.hat = r.text(j, "hat", "");
      // A wrong hat or death effect only costs the enemy its looks: the name is cleared and the
      // enemy stays. An empty name means none was asked for and is not reported.
      if (!k.hat.empty() && !c.hats.count(k.hat)) {
        r.warn("unknown hat '" + k.hat + "'; none worn");
        k.hat.clear();
      }
      k.deathEffect = r.text(j, "deathEffect", "");
      if (!k.deathEffect.empty() && !c.deathEffects.count(k.deathEffect)) {
        r.warn("unknown death effect '" + k.deathEffect + "'; the shared one plays");
        k.deathEffect.clear();
      }
      c.enemies[id] = k;
    }
  }
  if (const Json* bosses = file.object(doc, "bosses")) {
    for (const auto& [id, j] : bosses->items()) {
      const ContentReader r(kSource, "units.json boss " + id);
      if (!isEntry(r, j)) continue;
      BattleContent::BossKind b;
      b.id = id;
      b.name = r.text(j, "name", b.name);
      // The limit is 100000000, ten times that of an ordinary enemy.
      b.health = r.integer(j, "health", b.health, 1, 100000000);
      b.attack = r.integer(j, "attack", b.attack, 0, 10000000);
      b.attackTimer = r.number(j, "attackTimer", b.attackTimer, 0.05f, 60.0f);
      b.model = r.text(j, "model", b.model);
      b.scale = r.number(j, "scale", b.scale, 0.1f, 10.0f);
      b.body = r.colour(j, "body", b.body);
      b.accent = r.colour(j, "accent", b.accent);
      c.bosses[id] = b;
    }
  }
}

// The place of a group's unit relative to its spawn point, (0, 0) when it has none.
Vector2 unitPlace(const ContentReader& r, const Json& u, const std::string& name) {
  // Leaving out the place is normal and stays quiet; only a malformed or infinite one reaches the
  // warning below.
  if (!u.contains("at")) return Vector2(0.0f);
  const Json& at = u["at"];
  if (at.is_array() && at.size() == 2 && at[0].is_number() && at[1].is_number()) {
    const Vector2 p(at[0].get<float>(), at[1].get<float>());
    if (std::isfinite(p.x) && std::isfinite(p.y)) return p;
  }
  r.warn(name + ": at should be [x, z]; it stands at the spawn point");
  return Vector2(0.0f);
}

// The number of the first spawn point at which a unit at `at` would stand off the field, or 0.
std::size_t spawnPointOffField(const BattleContent::Field& f, Vector2 at) {
  for (std::size_t i = 0; i < f.spawnPoints.size(); ++i) {
    // The second number of the place is an offset along z, not height: [1.5, -1.5] at a spawn
    // point with x 32 and z 13 gives x 33.5 and z 11.5.
    if (!onField(f, f.spawnPoints[i] + Vector3(at.x, 0.0f, at.y))) return i + 1;
  }
  return 0;
}

void readGroup(const std::string& id, const Json& j, BattleContent& c) {
  const ContentReader r(kSource, "levels.json group " + id);
  if (!j.is_object() || !j.contains("units") || !j["units"].is_array()) {
    r.refuse("should be an object with a list of units; left out");
    return;
  }
  BattleContent::Group g;
  g.id = id;
  g.cleanUp = r.flag(j, "cleanUp", false);
  int index = 0;
  for (const Json& u : j["units"]) {
    // The number goes up for entries that are left out too, so a log line names the unit's
    // position in the document.
    const std::string name = "unit " + std::to_string(++index);
    if (static_cast<int>(g.units.size()) >= kMaxUnitsPerGroup) {
      r.warn("more than " + std::to_string(kMaxUnitsPerGroup) + " units; the rest left out");
      break;
    }
    if (!isEntry(r, u, name)) continue;
    BattleContent::GroupUnit unit;
    unit.kind = r.text(u, "kind", "");
    if (!c.enemies.count(unit.kind)) {
      r.refuse(name + ": unknown enemy kind '" + unit.kind + "'; left out");
      continue;
    }
    unit.at = unitPlace(r, u, name);
    // A group has no spawn point of its own in the content, so a unit must fit at all of them to
    // be kept.
    if (const std::size_t point = spawnPointOffField(c.field, unit.at)) {
      r.refuse(name + " (" + unit.kind + ") would stand off the field at spawn point " +
               std::to_string(point) + "; left out");
      continue;
    }
    // The lower limit keeps 1 + healthCoef above zero: at -0.99 it is 0.01.
    unit.healthCoef = r.number(u, "healthCoef", 0.0f, -0.99f, 100.0f);
    g.units.push_back(unit);
  }
  // Only groups with at least one unit are stored. A wave that names a dropped group is then left
  // out as unknown.
  if (g.units.empty()) {
    r.refuse("has no units; left out");
    return;
  }
  c.groups[id] = g;
}

void readLevels(const Json& doc, BattleContent& c) {
  const ContentReader file(kSource, "levels.json");
  // The groups have to be stored before the levels are read, because each wave is looked up among
  // them.
  if (const Json* groups = file.object(doc, "groups")) {
    for (const auto& [id, j] : groups->items()) readGroup(id, j, c);
  }
  const Json* levels = file.list(doc, "levels");
  if (levels == nullptr) {
    if (!doc.contains("levels")) file.warn("no list of levels");
    return;
  }
  int index = 0;
  for (const Json& j : *levels) {
    ++index;
    const ContentReader r(kSource, "levels.json level " + std::to_string(index));
    if (!j.is_object() || !j.contains("waves") || !j["waves"].is_array()) {
      r.refuse("should be an object with a list of waves; left out");
      continue;
    }
    BattleContent::Level level;
    for (const Json& w : j["waves"]) {
      if (static_cast<int>(level.waves.size()) >= kMaxWaves) break;
      // An entry that is not a string is looked up as an empty name, so it ends in the same
      // warning as an unknown group.
      const std::string id = w.is_string() ? w.get<std::string>() : std::string();
      if (!c.groups.count(id)) {
        r.warn("unknown group '" + id + "'; wave left out");
        continue;
      }
      level.waves.push_back(id);
    }
    if (level.waves.empty()) {
      r.refuse("has no waves; left out");
      continue;
    }
    level.healthCoef = r.number(j, "healthCoef", 0.0f, -0.99f, 100.0f);
    level.bosses = r.integer(j, "bosses", 0, 0, 100);
    level.boss = r.text(j, "boss", "");
    // A level with an unknown boss is still playable, so it loses its bosses and not its place.
    // The name is not checked when the level asks for no boss.
    if (level.bosses > 0 && !c.bosses.count(level.boss)) {
      r.warn("unknown boss '" + level.boss + "'; the level has no boss");
      level.bosses = 0;
    }
    // A dry run of the boss schedule, used only for the warning: the level keeps the number of
    // bosses it asked for.
    const auto waves = BattleContent::BossWaves(static_cast<int>(level.waves.size()), level.bosses);
    if (static_cast<int>(waves.size()) < level.bosses) {
      r.warn(std::to_string(level.bosses) + " bosses in " + std::to_string(level.waves.size()) +
             " waves: only " + std::to_string(waves.size()) + " of them will come");
    }
    std::size_t enemies = 0;
    // A group counts once for every wave that uses it, and bosses are not counted. Two waves of a
    // single-unit group make 2 and are refused, while one wave of three units passes. The lookup
    // cannot fail, as only known groups were added to the waves.
    for (const std::string& wave : level.waves) enemies += c.groups.at(wave).units.size();
    if (enemies < 3) {
      // Each death moves the kill progress one phase at most, and the win is its third.
      r.refuse(std::to_string(enemies) + (enemies == 1 ? " enemy" : " enemies") +
               " in all; a level of fewer than 3 is never won; left out");
      continue;
    }
    c.levels.push_back(std::move(level));
  }
}

}  // namespace

// Replays the schedule wave by wave with the rule from QuestManager. The number of bosses so far
// and the last answer are fed back in, and a boss is noted when the answer is the present wave.
// The result is in rising order with no wave twice, so it can be shorter than the number of bosses
// asked for.
std::vector<int> BattleContent::BossWaves(int waves, int bosses) {
  std::vector<int> out;
  int scheduled = 0;
  for (int wave = 0; wave < waves && bosses > 0; ++wave) {
    scheduled = QuestManager::BossWave(waves, bosses, static_cast<int>(out.size()), scheduled);
    if (wave == scheduled) out.push_back(wave);
  }
  return out;
}

BattleContent BattleContent::Parse(const std::string& fieldJson, const std::string& unitsJson,
                                   const std::string& levelsJson) {
  BattleContent c;
  if (auto doc = parseDocument(fieldJson, "field.json")) {
    readField(*doc, c.field);
  } else {
    // An empty object still goes through readField, which keeps the default field and adds the
    // spawn point that the rest relies on.
    readField(Json::object(), c.field);
  }
  auto units = parseDocument(unitsJson, "units.json");
  auto levels = parseDocument(levelsJson, "levels.json");
  // Units come before levels. Without the units document no enemy kind is known, so every group
  // and then every level is left out, and the built-in battle below takes over.
  if (units) readUnits(*units, c);
  if (levels) readLevels(*levels, c);
  if (c.levels.empty()) {
    Debug::LogError("battle content: no playable level; using the built-in battle");
    BattleContent fallback = Fallback();
    // The field was read on its own and is still good, so it replaces the one Fallback made.
    fallback.field = c.field;
    return fallback;
  }
  if (c.levels.size() < 25) {
    Debug::LogWarning("battle content: " + std::to_string(c.levels.size()) +
                      " levels; at least 25 keep the replays beyond the list varied");
  }
  return c;
}

BattleContent BattleContent::Load(const std::filesystem::path& dir) {
  return Parse(readFile(dir / "field.json"), readFile(dir / "units.json"), readFile(dir / "levels.json"));
}

BattleContent BattleContent::Fallback() {
  BattleContent c;
  // The built-in spawn points go through the same reader as a document, so they are checked
  // against the default bounds.
  readField(
      Json{{"spawnPoints", Json::array({Json::array({32.0, -0.8, 13.0}), Json::array({32.0, -0.8, 21.0}),
                                        Json::array({32.0, -0.8, 29.0})})}},
      c.field);
  EnemyKind footman;
  footman.id = "footman";
  c.enemies[footman.id] = footman;
  BossKind ogre;
  ogre.id = "ogre";
  c.bosses[ogre.id] = ogre;
  Group trio;
  trio.id = "trio";
  // Built-in groups and levels do not pass through readGroup and readLevels, so their rules must
  // be kept by hand: known kinds, at least one unit in a group and three enemies in a level.
  trio.units = {
      {"footman", {0.0f, 0.0f}, 0.0f}, {"footman", {1.5f, -1.5f}, 0.0f}, {"footman", {1.5f, 1.5f}, 0.0f}};
  c.groups[trio.id] = trio;
  for (int i = 0; i < 30; ++i) {
    Level level;
    // The whole division adds a wave at every second level: 8 waves at i = 0 and 1, 9 at i = 2,
    // and 8 + 14 = 22 at i = 29.
    level.waves.assign(static_cast<std::size_t>(8 + i / 2), "trio");
    // The first four levels have no boss. After that i = 4 to 9 gives one, 10 to 19 two and 20 to
    // 29 three.
    level.bosses = i < 4 ? 0 : 1 + i / 10;
    level.boss = "ogre";
    // Rises evenly from 0 at the first level to 0.05 * 29 = 1.45 at the last.
    level.healthCoef = 0.05f * static_cast<float>(i);
    c.levels.push_back(level);
  }
  return c;
}

}  // namespace rp
