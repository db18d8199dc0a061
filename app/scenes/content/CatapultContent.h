#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/upgrades/CanonLevelRow.h"

namespace rp {

// The catapult's authored content, read from assets/catapult/catapult.json: where it stands and how it
// aims, the marker, the flight line and the ball, and the looks the catapult upgrade cycles through —
// three target rings, three muzzle effects, 21 impact blasts (one per model level) and six models —
// and the upgrade's level table, one row per model level.
// Anything unreadable is logged and replaced by a built-in default, so the lists are always complete.
struct CatapultContent {
  static constexpr std::size_t kRings = 3;
  static constexpr std::size_t kMuzzles = 3;
  static constexpr std::size_t kBlasts = 21;
  static constexpr std::size_t kModels = 6;
  static constexpr std::size_t kLevels = 21;

  struct Catapult {
    // On the castle's platform behind the wall.
    Vector3 position{-21.4f, 2.8f, 14.0f};
    // The turning object's start: facing the field, tilted to the middle of the tilt range.
    float yaw = 180.0f;
    float tilt = 20.0f;
    // The launch point in the untilted model (its front is −x).
    Vector3 firePoint{-1.3f, 2.7f, 0.0f};
    int rotationSpeed = 2;
    int verRotationSpeed = 2;
    int rotateRangeMin = 150;
    int rotateRangeMax = 210;
  };
  // The swipe catapult, for players who choose it: its power range (launch speeds), the launch
  // direction's rise above the horizontal at the lowest power, how fast swipes turn it and change the
  // power, its turn range, and the preview's points and drop marker.
  struct Swipe {
    float powerMin = 7.0f;
    float powerMax = 22.0f;
    float elevation = 15.0f;
    float rotationSpeed = 3.0f;
    float verRotationSpeed = 1.0f;
    float rotateRangeMin = 150.0f;
    float rotateRangeMax = 210.0f;
    int points = 50;
    float pointSeconds = 0.1f;
    Color drop = Color::Rgb(255, 90, 60);
  };
  struct Marker {
    Vector3 start{4.0f, -0.8f, 12.0f};
    // The aim point sits this far below the marker (in marker units), inside the ground, so the ball
    // always meets the ground at the end of its flight.
    float aimDepth = 0.4f;
    // The box a press must hit, in marker units.
    Vector3 pressSize{2.2f, 0.6f, 2.2f};
    Color centre = Color::Rgb(255, 255, 255);
  };
  struct Line {
    float step = 0.05f;
    float width = 0.22f;
    Color colour = Color::Rgb(255, 255, 255, 230);
    float dash = 0.5f;
    float gap = 0.35f;
  };
  struct Ball {
    float radius = 0.4f;
    Color colour = Color::Rgb(74, 74, 82);
  };
  struct Ring {
    std::string name;
    Color colour;
    float inner = 0.86f;
    float outer = 1.0f;
  };
  struct Muzzle {
    std::string name;
    Color colour;
    Color smoke = Color::Rgb(185, 178, 166);
    int count = 28;
    float size = 0.45f;
    float speed = 7.0f;
  };
  // Parts: "burst", "ring", "sparks", "smoke", "slash", "pillar".
  struct Blast {
    Color colour;
    Color accent;
    float size = 1.0f;
    std::vector<std::string> parts;
  };
  struct Model {
    std::string name;
    Color wood = Color::Rgb(138, 90, 52);
    Color dark = Color::Rgb(92, 60, 38);
    Color trim = Color::Rgb(122, 126, 136);
    Color accent = Color::Rgb(180, 70, 58);
    float size = 1.0f;
    int wheels = 4;  // 4 or 6
    bool bands = false;
    bool counterweight = false;
    bool spikes = false;
    bool banner = false;
  };

  Catapult catapult;
  Swipe swipe;
  Marker marker;
  Line line;
  Ball ball;
  std::vector<Ring> rings;
  std::vector<Muzzle> muzzles;
  std::vector<Blast> blasts;
  std::vector<Model> models;
  std::vector<CanonLevelRow> levels;

  static const std::vector<std::string>& BlastParts();

  // The content of `file`; the built-in defaults wherever it says nothing usable.
  static CatapultContent Load(const std::filesystem::path& file);
  // The same from the document's text (empty text: the document is missing), named `name` in log lines.
  static CatapultContent Parse(const std::string& text, const std::string& name);
  // The built-in content (complete lists).
  static CatapultContent Defaults();
};

}  // namespace rp
