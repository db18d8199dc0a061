#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/defenders/Equipment.h"
#include "game/defenders/HeadFire.h"
#include "game/defenders/LinePopUp.h"
#include "game/defenders/warriorLevel.h"

namespace rp {

// The authored defenders, read from assets/defenders/defenders.json: the sword row, the spear row and
// the archers in front of the castle, where each unit stands, which slots a fresh install owns, the
// lines' stat tables, where each line's on-field button stands, the fill-row price, the units' reach,
// their equipment colours and equipment tables, and the head-fire steps of the spear line. Anything
// unreadable is logged and replaced by a default, so a damaged file never stops the game; without a readable
// equipment table the units keep the look they are built with.
struct DefenderContent {
  // How one kind of projectile looks: the spear or the arrow figure in materials of the defenders' kit
  // (named: "wood", "darkWood", "iron", "steel", "gold", "glowGold", "ember", "feather", "greenFeather",
  // "crimson" …), its glint, its trail and, on the burning tiers, the flames of its flight.
  struct ProjectileLook {
    std::string name = "Spear";
    std::string shape = "spear";  // spear, arrow
    std::string shaft = "wood";
    std::string head = "iron";
    std::string fletching = "feather";  // arrows
    Color glint = Color::Rgb(255, 236, 160);
    float glintRate = 0.0f;
    Color trail = Color::Rgb(240, 240, 240);
    float trailSize = 0.2f;
    bool trailAdditive = false;
    Color flames = Color::Rgb(255, 150, 40);
    // No flames at size 0.
    float flameSize = 0.0f;
    float flameRate = 0.0f;
  };
  struct Unit {
    int id = 0;
    int group = 0;
    // Across the field (world z); the row's x comes from the line, plus this step toward the enemy.
    float z = 21.0f;
    float forward = 0.0f;
    // The slot is bought on a fresh install, at this equipment level.
    bool owned = false;
    int level = 1;
  };
  struct Line {
    // The line upgrade's id: 0 sword, 1 spear, and the archers' own.
    int upgradeId = 0;
    // Where the row stands along the field (world x); units face the enemy (+x).
    float x = -6.5f;
    // The field point of the line's on-field button, which opens its pop-up.
    Vector3 marker{-6.5f, -0.8f, 12.0f};
    // Gold of one fill-row purchase (warrior lines).
    int fillRowPrice = 100;
    // The reach volume in front of each unit: how far ahead, how wide across, how high.
    float reachAhead = 3.0f;
    float reachWidth = 1.8f;
    float reachHeight = 3.0f;
    // Projectiles: mass (the launch force is 500, so speed = 10 / mass) and hit radius.
    float projectileMass = 0.5f;
    float projectileRadius = 0.25f;
    // The four projectile tiers the equipment levels switch to, and the one thrown or shot before any
    // does (none: the first tier). A line that throws nothing has none.
    std::vector<ProjectileLook> projectileTiers;
    std::optional<ProjectileLook> startProjectile;
    // A name of assets/sounds/sounds.json: the throw, the shot, the blow.
    std::string sound;
    std::vector<Unit> units;
    // The empty slots for sale, in the order they are sold, with their prices (by default every slot
    // a fresh install does not own, in the units' order, at rising prices).
    std::vector<LinePopUp::SlotOffer> slots;
    std::vector<warriorLevel> rows;
    // The 13 body colours of the equipment levels.
    std::vector<Color> materials;
    // The 4 head-fire colours.
    std::vector<Color> headFire;
    // Equipment levels 1 … 21: body material (0 … 12), the sword row's weapons shown (0 … 8), the
    // projectile tier (0 … 3).
    std::vector<Equipment> equipment;
  };

  Line sword;
  Line spear;
  Line archers;
  // Rising spear-line levels from which throwers and archers burn: body material and head-fire effect.
  std::vector<HeadFire::Step> headFireSteps;

  static DefenderContent Load(const std::filesystem::path& dir);
  // From the document's text (empty: the document is missing).
  static DefenderContent Parse(const std::string& json);
  // The defenders used when the authored ones cannot be read.
  static DefenderContent Fallback();
};

}  // namespace rp
