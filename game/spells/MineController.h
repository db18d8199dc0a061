#pragma once

#include <optional>

#include "engine/Engine.h"

namespace rp {

class AudioManager;
class SpellsWrapper;

// A placement handle of the mine or the poison cloud: the player drags it over the field and lets go,
// and what it carries is dropped there. Only the template differs between the two handles.
class MineController : public Behaviour {
 public:
  // The handle stays at this height while dragged.
  static constexpr float kHeight = -0.8f;

  // Dropped where the handle is let go: the mine, or the poison cloud.
  Ref<GameObject> Mine;
  // The hint hand, shown until the first level's hints are done (may be absent).
  Ref<GameObject> pointer;
  Ref<AudioManager> _audioManager;
  Ref<SpellsWrapper> _spellsWrapper;
  // The handle's screen position (x, y, depth) at the press.
  Vector3 screenSpace{0.0f};
  // Handle position minus the field point under the finger at the press.
  Vector3 offset{0.0f};

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  // The field point (at the handle's height) under a screen point; none when the finger's ray does not
  // come down onto it or there is no camera.
  static std::optional<Vector3> FieldPoint(Vector2 screen);
};

}  // namespace rp
