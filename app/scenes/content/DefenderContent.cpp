/*
 * Builds the three defender lines by laying an authored JSON document over a complete built-in
 * set. Parse starts from Fallback and readLine replaces what it can read, so an absent or
 * unreadable field keeps its default. Sword and spear share one set of used ids and are read in
 * that order, so the sword row has first claim. Inside readLine the units are settled before the
 * slots and the row count, because both are checked against them. Equipment tables and head-fire
 * steps have no built-in values and stay empty unless the document gives them.
 */
#include "app/scenes/content/DefenderContent.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "app/scenes/content/ContentReader.h"
#include "engine/log/Debug.h"

namespace rp {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxDocument = 1u << 20;
// Caps the units and also the slots read for one line; entries past the 64th are passed over
// without a log line.
constexpr std::size_t kMaxUnits = 64;
constexpr std::size_t kMaxRows = 256;
constexpr std::size_t kMaterials = 13;
constexpr std::size_t kHeadFires = 4;
constexpr std::size_t kEquipmentLevels = 21;
constexpr int kWeapons = 9;
constexpr int kProjectileTiers = 4;
// The price step of the slots for sale when none are authored.
constexpr int kDefaultSlotPrice = 500;

// What every log line of the defenders starts with.
const char* const kSource = "defenders";

// Dereferences the parse result unchecked, so it is only for literals known to be valid colours.
std::vector<Color> ramp(std::initializer_list<const char*> hex) {
  std::vector<Color> out;
  for (const char* h : hex) out.push_back(*Color::FromHex(h));
  return out;
}

// Spaces the units 1.6 apart around z 21: nine units run from 14.6 to 27.4. Groups are dealt out
// in turn, so three groups give 0, 1, 2, 0, 1, 2 and so on. Slots and sound are left for the
// caller to fill.
DefenderContent::Line defaultLine(int upgradeId, float x, int firstId, int units, int groups) {
  DefenderContent::Line line;
  line.upgradeId = upgradeId;
  line.x = x;
  line.marker.x = x;
  for (int i = 0; i < units; ++i) {
    DefenderContent::Unit u;
    u.id = firstId + i;
    u.group = i % groups;
    u.z = 21.0f + 1.6f * (static_cast<float>(i) - 0.5f * static_cast<float>(units - 1));
    // The units within one place of the middle are owned: of nine, numbers 3, 4 and 5; of eight
    // the middle falls at 3.5, so only 3 and 4.
    u.owned = std::abs(static_cast<float>(i) - 0.5f * static_cast<float>(units - 1)) <= 1.0f;
    line.units.push_back(u);
  }
  for (int i = 0; i < units; ++i) line.rows.push_back({100 + 25 * i, 20 + 5 * i, 1.2f});
  line.materials = ramp({"#7a5a3a", "#4f7d3a", "#2f8a8a", "#2f5fb0", "#23367a", "#6a3fa0", "#a0302c",
                         "#d0702a", "#d8b030", "#b8c0cc", "#2a2a30", "#f2f2f2", "#8a1fbf"});
  line.headFire = ramp({"#ff8a1c", "#3aa0ff", "#4cff5a", "#d050ff"});
  return line;
}

std::vector<DefenderContent::ProjectileLook> plainTiers(const std::string& shape) {
  std::vector<DefenderContent::ProjectileLook> tiers(static_cast<std::size_t>(kProjectileTiers));
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    tiers[i].shape = shape;
    tiers[i].name = (shape == "arrow" ? "Arrow" : "Spear") + std::to_string(i);
  }
  return tiers;
}

// look arrives as a copy holding the defaults and is overwritten key by key, so an entry may name
// just what differs.
DefenderContent::ProjectileLook readLook(const Json& j, const ContentReader& r,
                                         DefenderContent::ProjectileLook look) {
  look.name = r.text(j, "name", look.name);
  look.shape = r.text(j, "shape", look.shape);
  // An unknown shape becomes a spear even on the archers' line, where the default is an arrow; a
  // missing shape keeps that default.
  if (look.shape != "spear" && look.shape != "arrow") {
    r.warn("shape should be spear or arrow; a spear stands in");
    look.shape = "spear";
  }
  look.shaft = r.text(j, "shaft", look.shaft);
  look.head = r.text(j, "head", look.head);
  look.fletching = r.text(j, "fletching", look.fletching);
  look.glint = r.colour(j, "glint", look.glint);
  look.glintRate = r.number(j, "glintRate", look.glintRate, 0.0f, 1000.0f);
  look.trail = r.colour(j, "trail", look.trail);
  look.trailSize = r.number(j, "trailSize", look.trailSize, 0.01f, 5.0f);
  look.trailAdditive = r.flag(j, "trailAdditive", look.trailAdditive);
  look.flames = r.colour(j, "flames", look.flames);
  look.flameSize = r.number(j, "flameSize", look.flameSize, 0.0f, 5.0f);
  look.flameRate = r.number(j, "flameRate", look.flameRate, 0.0f, 1000.0f);
  return look;
}

// Needs line.projectileTiers to hold four looks already, since authored tiers are laid over them
// by index; readLine calls this only for lines that have tiers.
void readProjectileLooks(const Json& p, const std::string& where, DefenderContent::Line& line) {
  const ContentReader r(kSource, where + " projectile");
  // An authored start look is added even to a line that has none, then built on the struct's
  // defaults; without one, startProjectile stays as it was.
  if (const Json* start = r.object(p, "start"))
    line.startProjectile = readLook(*start, ContentReader(kSource, where + " start projectile"),
                                    line.startProjectile.value_or(DefenderContent::ProjectileLook{}));
  const Json* tiers = r.list(p, "tiers");
  if (tiers == nullptr) return;
  // A list of the wrong length is dropped whole because an entry's position is its tier; in a list
  // of four, a bad entry loses only its own look.
  if (tiers->size() != static_cast<std::size_t>(kProjectileTiers)) {
    r.warn("tiers should list " + std::to_string(kProjectileTiers) + " looks; using the default tiers");
    return;
  }
  for (std::size_t i = 0; i < tiers->size(); ++i) {
    const ContentReader tr(kSource, where + " projectile tier " + std::to_string(i));
    if ((*tiers)[i].is_object()) {
      line.projectileTiers[i] = readLook((*tiers)[i], tr, line.projectileTiers[i]);
    } else {
      tr.warn("should be an object; using the default look");
    }
  }
}

// Units left at their defaults must not take an id another line has authored.
void claimDefaultIds(DefenderContent::Line& line, std::set<int>& ids, const ContentReader& r) {
  std::vector<DefenderContent::Unit> kept;
  for (const DefenderContent::Unit& u : line.units) {
    // insert() tells whether the id was free. If the sword row authors 9 but none of 10 to 17, and
    // the spear row is missing, default spear 9 is dropped and the other eight stay.
    if (ids.insert(u.id).second) {
      kept.push_back(u);
    } else {
      r.warn("a default unit's id " + std::to_string(u.id) + " is taken; left out");
    }
  }
  line.units = std::move(kept);
}

// The weapon numbers of an equipment level; anything that is not one is left out.
std::vector<int> readWeapons(const Json& entry, const ContentReader& r) {
  std::vector<int> weapons;
  const Json* list = r.list(entry, "weapons");
  if (list == nullptr) return weapons;
  for (const Json& w : *list) {
    // The integer test comes first because get would cut 2.5 down to 2; comparing in 64 bits keeps
    // a huge number from wrapping into range when narrowed.
    if (w.is_number_integer() && w.get<std::int64_t>() >= 0 && w.get<std::int64_t>() < kWeapons) {
      weapons.push_back(static_cast<int>(w.get<std::int64_t>()));
    } else {
      r.warn("weapons should be numbers from 0 to " + std::to_string(kWeapons - 1) + "; " + w.dump() +
             " is left out");
    }
  }
  return weapons;
}

// Equipment levels 1 … 21 in order. An entry that cannot be read changes nothing at its level.
std::vector<Equipment> readEquipment(const Json& j, const std::string& where) {
  const ContentReader r(kSource, where);
  const Json* list = r.list(j, "equipment");
  if (list == nullptr) {
    r.warn("has no equipment table; its units keep the look they are built with");
    return {};
  }
  if (list->size() != kEquipmentLevels)
    r.warn("equipment should list " + std::to_string(kEquipmentLevels) + " levels; it lists " +
           std::to_string(list->size()));
  std::vector<Equipment> table;
  for (std::size_t i = 0; i < list->size() && i < kEquipmentLevels; ++i) {
    const ContentReader er(kSource, where + " equipment level " + std::to_string(i + 1));
    const Json& entry = (*list)[i];
    // Pushed even when the entry is unreadable, so that index i stays level i + 1. The -1
    // fallbacks lie outside the accepted ranges and mark a part the entry does not set.
    Equipment e;
    if (!entry.is_object()) {
      er.warn("should be an object; this level changes nothing");
    } else {
      e.material = er.integer(entry, "material", -1, 0, static_cast<int>(kMaterials) - 1);
      e.weapons = readWeapons(entry, er);
      e.projectile = er.integer(entry, "projectile", -1, 0, kProjectileTiers - 1);
    }
    table.push_back(std::move(e));
  }
  return table;
}

// The spear line's head-fire steps, from its lowest level up.
std::vector<HeadFire::Step> readHeadFireSteps(const Json& doc) {
  const ContentReader r(kSource, "defenders.json headFireSteps");
  std::vector<HeadFire::Step> steps;
  const Json* list = r.list(doc, "headFireSteps");
  if (list == nullptr) {
    r.warn("missing; no head ever burns");
    return steps;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const ContentReader sr(kSource, "defenders.json head-fire step " + std::to_string(i + 1));
    const Json& entry = (*list)[i];
    if (!entry.is_object()) {
      sr.warn("should be an object; left out");
      continue;
    }
    HeadFire::Step step;
    step.fromLevel = sr.integer(entry, "fromLevel", -1, 0, 1000000);
    step.choice.material = sr.integer(entry, "material", -1, 0, static_cast<int>(kMaterials) - 1);
    step.choice.effect = sr.integer(entry, "effect", -1, 0, static_cast<int>(kHeadFires) - 1);
    // Compared with the last step kept, not the last one listed: levels 5, 9, 7, 8 leave 5 and 9.
    // The -1 of a missing fromLevel is turned away first.
    if (step.fromLevel < 0 || (!steps.empty() && step.fromLevel <= steps.back().fromLevel)) {
      sr.warn("needs a fromLevel above the step before it; left out");
      continue;
    }
    steps.push_back(step);
  }
  return steps;
}

// Every slot a fresh install does not own, in the units' order, each dearer than the one before.
std::vector<LinePopUp::SlotOffer> defaultSlots(const DefenderContent::Line& line) {
  std::vector<LinePopUp::SlotOffer> slots;
  // size() is the count before this push, so prices go 500, 1000, 1500 and on. For the nine
  // default sword units, with 3, 4 and 5 owned, ids 0, 1, 2, 6, 7 and 8 cost 500 to 3000.
  for (const DefenderContent::Unit& u : line.units)
    if (!u.owned) slots.push_back({u.id, kDefaultSlotPrice * static_cast<int>(slots.size() + 1)});
  return slots;
}

const DefenderContent::Unit* unitWithId(const DefenderContent::Line& line, int id) {
  for (const DefenderContent::Unit& u : line.units)
    if (u.id == id) return &u;
  return nullptr;
}

// The authored slots for sale: each names an empty slot of the line once, with its price.
void readSlots(const Json& j, const std::string& where, DefenderContent::Line& line) {
  const ContentReader r(kSource, where);
  // Defaults come from the units as they now stand and hold only if there is no list. A list that
  // is there replaces them even when nothing in it can be used, which leaves no slot for sale.
  line.slots = defaultSlots(line);
  const Json* list = r.list(j, "slots");
  if (list == nullptr) return;
  std::vector<LinePopUp::SlotOffer> slots;
  std::set<int> listed;
  for (std::size_t i = 0; i < list->size() && i < kMaxUnits; ++i) {
    const Json& s = (*list)[i];
    const ContentReader sr(kSource, where + " slot " + std::to_string(i + 1));
    if (!s.is_object()) {
      sr.warn("should be an object; left out");
      continue;
    }
    const int id = sr.integer(s, "unit", -1, 0, 1000000);
    const DefenderContent::Unit* unit = unitWithId(line, id);
    // The order matters: an id enters listed only after it has proved to be an unowned unit of
    // this line. A missing id is -1, which matches no unit.
    if (unit == nullptr || unit->owned || !listed.insert(id).second) {
      sr.warn("should name an empty slot of the line that no other slot names; left out");
      continue;
    }
    // A missing price is a flat 500, not the rising default price.
    slots.push_back({id, sr.integer(s, "price", kDefaultSlotPrice, 0, 100000000)});
  }
  line.slots = std::move(slots);
}

void readLine(const Json& doc, const char* name, DefenderContent::Line& line, std::set<int>& ids) {
  const std::string where = std::string("defenders.json ") + name;
  const ContentReader r(kSource, where);
  if (!doc.contains(name) || !doc[name].is_object()) {
    r.warn(doc.contains(name) ? "should be an object; using the default line"
                              : "missing; using the default line");
    // Default units still have to claim their ids, so that a line read later cannot take them.
    claimDefaultIds(line, ids, r);
    return;
  }
  const Json& j = doc[name];
  line.upgradeId = r.integer(j, "upgradeId", line.upgradeId, 0, 1000);
  line.x = r.number(j, "x", line.x, -1000.0f, 1000.0f);
  line.sound = r.text(j, "sound", line.sound);
  // The default follows the x read just above: a sword row moved to x -5 without a marker gets its
  // button at (-5, -0.8, 12).
  line.marker = r.point(j, "marker", Vector3(line.x, line.marker.y, line.marker.z), 1000.0f);
  line.fillRowPrice = r.integer(j, "fillRowPrice", line.fillRowPrice, 0, 100000000);
  if (const Json* reachObject = r.object(j, "reach")) {
    const Json& reach = *reachObject;
    line.reachAhead = r.number(reach, "ahead", line.reachAhead, 0.1f, 100.0f);
    line.reachWidth = r.number(reach, "width", line.reachWidth, 0.1f, 100.0f);
    line.reachHeight = r.number(reach, "height", line.reachHeight, 0.1f, 100.0f);
  }
  if (const Json* projectile = r.object(j, "projectile")) {
    const Json& p = *projectile;
    line.projectileMass = r.number(p, "mass", line.projectileMass, 0.05f, 100.0f);
    line.projectileRadius = r.number(p, "radius", line.projectileRadius, 0.01f, 5.0f);
    // The sword row has no tiers, so any looks written for it are ignored.
    if (!line.projectileTiers.empty()) readProjectileLooks(p, where, line);
  }
  line.materials = r.colours(j, "materials", kMaterials, line.materials);
  line.headFire = r.colours(j, "headFire", kHeadFires, line.headFire);
  line.equipment = readEquipment(j, where);

  bool authored = false;
  if (j.contains("units") && j["units"].is_array() && !j["units"].empty()) {
    std::vector<DefenderContent::Unit> units;
    for (std::size_t i = 0; i < j["units"].size() && i < kMaxUnits; ++i) {
      const Json& u = j["units"][i];
      const ContentReader ur(kSource, where + " unit " + std::to_string(i + 1));
      if (!u.is_object()) {
        ur.warn("should be an object; left out");
        continue;
      }
      DefenderContent::Unit unit;
      unit.id = ur.integer(u, "id", -1, 0, 1000000);
      if (unit.id < 0 || !ids.insert(unit.id).second) {
        // Two units with one id would share their saved keys.
        ur.warn("needs an id of its own; left out");
        continue;
      }
      unit.group = ur.integer(u, "group", 0, 0, 3);
      // A unit without z stands at the struct's 21, not at the spread-out place of a default unit.
      unit.z = ur.number(u, "z", unit.z, -1000.0f, 1000.0f);
      unit.forward = ur.number(u, "forward", 0.0f, -10.0f, 10.0f);
      unit.owned = ur.flag(u, "owned", false);
      unit.level = ur.integer(u, "level", unit.level, 0, 21);
      units.push_back(unit);
    }
    if (!units.empty()) {
      line.units = std::move(units);
      authored = true;
    }
  } else if (j.contains("units")) {
    r.warn("units should be a list of units; using the default units");
  }
  if (!authored) claimDefaultIds(line, ids, r);

  if (j.contains("rows") && j["rows"].is_array() && !j["rows"].empty()) {
    std::vector<warriorLevel> rows;
    for (std::size_t i = 0; i < j["rows"].size() && i < kMaxRows; ++i) {
      const Json& row = j["rows"][i];
      const ContentReader rr(kSource, where + " row " + std::to_string(i + 1));
      if (!row.is_object()) {
        rr.warn("should be an object; the row before it is repeated");
        // A bad row keeps its place so that later rows do not move down to a lower unit count; the
        // first has none before it and takes the struct's own stats.
        rows.push_back(rows.empty() ? warriorLevel{} : rows.back());
        continue;
      }
      warriorLevel l;
      l.Health = rr.integer(row, "Health", l.Health, 1, 100000000);
      l.Attack = rr.integer(row, "Attack", l.Attack, 0, 100000000);
      l.AttackTimer = rr.number(row, "AttackTimer", l.AttackTimer, 0.1f, 60.0f);
      rows.push_back(l);
    }
    line.rows = std::move(rows);
  } else if (j.contains("rows")) {
    r.warn("rows should be a list of stat rows; using the default rows");
  }
  readSlots(j, where, line);
  // The row in force is capped by the unit count: a line needs a row for each of its units.
  while (line.rows.size() < line.units.size()) {
    r.warn("has fewer stat rows than units; the last row is repeated");
    // Grows by one row and one warning per round: nine units with seven rows add two copies of the
    // seventh.
    line.rows.push_back(line.rows.empty() ? warriorLevel{} : line.rows.back());
  }
}

}  // namespace

DefenderContent DefenderContent::Fallback() {
  DefenderContent c;
  // Sword ids run 0 to 8 and spear ids 9 to 17, so the two default rows do not clash in the set
  // they share.
  c.sword = defaultLine(0, -6.5f, 0, 9, 3);
  c.sword.sound = "swordHit";
  c.spear = defaultLine(1, -9.5f, 9, 9, 3);
  c.spear.reachAhead = 9.0f;
  c.spear.reachWidth = 2.4f;
  c.spear.sound = "spearThrow";
  c.spear.projectileTiers = plainTiers("spear");
  c.archers = defaultLine(2, -13.0f, 0, 8, 4);
  c.archers.reachAhead = 20.0f;
  c.archers.reachWidth = 6.0f;
  c.archers.projectileMass = 0.35f;
  c.archers.projectileRadius = 0.2f;
  c.archers.sound = "arrowShot";
  c.archers.projectileTiers = plainTiers("arrow");
  c.archers.startProjectile = DefenderContent::ProjectileLook{};
  c.archers.startProjectile->name = "Arrow";
  c.archers.startProjectile->shape = "arrow";
  for (DefenderContent::Line* line : {&c.sword, &c.spear, &c.archers}) line->slots = defaultSlots(*line);
  return c;
}

DefenderContent DefenderContent::Parse(const std::string& json) {
  DefenderContent c = Fallback();
  const std::optional<Json> parsed = ContentReader::ParseObject(json, kMaxDocument, kSource, "defenders.json",
                                                                "; using the default defenders");
  if (!parsed) return c;
  const Json& doc = *parsed;
  // Warrior ids name the same saved keys in both rows; archer ids have keys of their own.
  std::set<int> warriorIds;
  // Apart from the warriors' set, so archer 0 and sword 0 can both exist.
  std::set<int> archerIds;
  readLine(doc, "sword", c.sword, warriorIds);
  readLine(doc, "spear", c.spear, warriorIds);
  readLine(doc, "archers", c.archers, archerIds);
  c.headFireSteps = readHeadFireSteps(doc);
  return c;
}

// A file that cannot be read gives empty text, which Parse logs as missing before returning
// Fallback's defenders.
DefenderContent DefenderContent::Load(const std::filesystem::path& dir) {
  return Parse(ContentReader::ReadFile(dir / "defenders.json", kMaxDocument, kSource));
}

}  // namespace rp
