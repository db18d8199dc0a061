#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace rp {

// Where the spells happen on the field, read from assets/spells/spells.json: the placement handles'
// start points, the sizes of the mine, the poison cloud and the bomber's blast, the bomber's walk, the
// stun beams' pylons, the meteor shower's emitters, the frost's area and the faces of the random
// wheel. Anything unreadable is logged and the default kept.
struct SpellContent {
  struct Handles {
    Vector3 mine{6.0f, -0.8f, 16.5f};
    Vector3 poison{6.0f, -0.8f, 25.5f};
    // The box a press must hit; tall, so that a unit walking over a handle does not take its press.
    Vector3 pressSize{2.8f, 2.4f, 2.8f};
  };
  struct Bomber {
    Vector3 spawn{-0.5f, -0.8f, 21.0f};
    // It walks toward this point (past the field's far end, where it is removed).
    Vector3 target{45.0f, -0.8f, 21.0f};
    // Slow enough that the 15-s fuse ends on the field rather than past its end.
    float speed = 2.2f;
    float blastRadius = 5.0f;
  };
  struct Stun {
    std::vector<Vector3> pylons{
        {12.0f, -0.8f, 10.0f}, {12.0f, -0.8f, 17.0f}, {12.0f, -0.8f, 25.0f}, {12.0f, -0.8f, 32.0f}};
    // Each pylon's trigger volume.
    Vector3 zone{10.0f, 6.0f, 7.0f};
  };
  struct Meteor {
    // High over the field; each sways along z while the shower lasts.
    std::vector<Vector3> emitters{{6.0f, 11.0f, 13.0f}, {16.0f, 11.0f, 15.0f}, {26.0f, 11.0f, 13.0f},
                                  {6.0f, 11.0f, 29.0f}, {16.0f, 11.0f, 27.0f}, {26.0f, 11.0f, 29.0f}};
    float rate = 14.0f;  // meteors per second of each emitter
  };

  Handles handles;
  float mineRadius = 1.4f;
  Vector3 poisonSize{7.0f, 3.0f, 7.0f};
  Bomber bomber;
  Stun stun;
  Meteor meteor;
  // The frost covers this box of the field.
  Vector3 iceCentre{10.0f, -0.8f, 21.0f};
  Vector3 iceSize{46.0f, 1.0f, 28.0f};
  // The button id each face of the wheel casts (0 heal, 1 mine, 2 meteor, 4 bomber, 6 stun, 7 poison,
  // 8 ice), in the order of the faces.
  std::vector<int> wheelFaces{0, 2, 6, 4, 1, 8, 7};

  static SpellContent Load(const std::filesystem::path& dir);
  // From the document's text (empty: the document is missing).
  static SpellContent Parse(const std::string& json);
};

}  // namespace rp
