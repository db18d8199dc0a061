#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace rp {

// The authored content of a level's battle, read from assets/battle: the field, the kinds of enemies
// and bosses, the group formations and the level definitions. Anything unreadable is logged and
// replaced by a default, so a damaged file never stops the game.
struct BattleContent {
  struct Field {
    float xMin = -15.0f, xMax = 35.0f, zMin = 7.0f, zMax = 35.0f, groundY = -0.8f;
    // The castle's front wall faces +x at the −x end of the field.
    Vector3 castlePosition{-19.0f, -0.8f, 21.0f};
    // The castle's contact volume, relative to the castle: attackers that reach it die and cost it health.
    Vector3 castleTriggerCenter{3.5f, 2.0f, 0.0f};
    Vector3 castleTriggerSize{3.0f, 4.0f, 30.0f};
    Vector3 target{-16.0f, -0.8f, 21.0f};
    std::vector<Vector3> spawnPoints;
  };
  struct Hat {
    std::string shape = "dome";  // dome, horns, cone, spark
    Color colour = Color::Rgb(150, 150, 150);
  };
  struct DeathEffect {
    Color colour = Color::Rgb(200, 30, 30);
    int count = 20;
    float size = 0.2f;
  };
  struct EnemyKind {
    std::string id;
    int health = 100;
    int attack = 10;
    float attackTimer = 1.0f;
    bool bomber = false;
    int runIndex = 0;
    std::string model = "soldier";  // soldier, brute, skeleton, bomber
    float scale = 1.0f;
    Color body = Color::Rgb(170, 60, 50);
    Color accent = Color::Rgb(230, 180, 170);
    std::string hat;          // a key of `hats`, or none
    std::string deathEffect;  // a key of `deathEffects`, or none (the shared red or green one)
  };
  struct BossKind {
    std::string id;
    std::string name = "Boss";  // shown over its health bar
    int health = 1000;
    int attack = 30;
    float attackTimer = 2.0f;
    std::string model = "ogre";  // ogre, knight, troll
    float scale = 2.0f;
    Color body = Color::Rgb(120, 100, 60);
    Color accent = Color::Rgb(70, 60, 30);
  };
  struct GroupUnit {
    std::string kind;
    Vector2 at{0.0f};  // offset from the spawn point: x along the field, y across it (world z)
    float healthCoef = 0.0f;
  };
  struct Group {
    std::string id;
    std::vector<GroupUnit> units;
    // Carries the 30-second clean-up timer.
    bool cleanUp = false;
  };
  struct Level {
    std::vector<std::string> waves;  // a group per wave
    int bosses = 0;
    std::string boss;
    // Added to every unit's own health bonus in this level.
    float healthCoef = 0.0f;
  };

  Field field;
  std::map<std::string, EnemyKind> enemies;
  std::map<std::string, Hat> hats;
  std::map<std::string, DeathEffect> deathEffects;
  std::map<std::string, BossKind> bosses;
  std::map<std::string, Group> groups;
  std::vector<Level> levels;

  // Reads field.json, units.json and levels.json from `dir`.
  static BattleContent Load(const std::filesystem::path& dir);
  // The same from the texts of the three documents (empty text: the document is missing).
  static BattleContent Parse(const std::string& fieldJson, const std::string& unitsJson,
                             const std::string& levelsJson);
  // A small playable battle used when the authored one cannot be read at all.
  static BattleContent Fallback();

  // The waves at which the level's bosses come, by the director's schedule; fewer than `bosses`
  // entries means some of them never come.
  static std::vector<int> BossWaves(int waves, int bosses);
};

}  // namespace rp
