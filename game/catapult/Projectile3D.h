#pragma once

#include <vector>

#include "engine/Engine.h"
#include "game/catapult/CanonArc.h"

namespace rp {

class Image;
class LineRenderer;
class Text;

// The catapult: its reload, the flight path from the launch point to the marker's aim point with its
// dotted line, and the flight of the ball. The catapult upgrade swaps its effects, ring, radius and
// reload time.
class Projectile3D : public Behaviour {
 public:
  static Ref<Projectile3D> Instance;

  // Muzzle effect templates; the upgrade chooses one per catapult level.
  Ref<GameObject> yellowExplosion;
  Ref<GameObject> blueExplosion;
  Ref<GameObject> greenExplosion;
  // The coloured ring shown in the marker, and its parent (the marker).
  Ref<GameObject> targetCircle;
  Ref<GameObject> targetParent;
  // Ring templates: 0 yellow, 1 blue, 2 green.
  std::vector<Ref<GameObject>> circleType;
  // "Ready" or "Reload".
  Ref<Text> CanonText;
  float coolDownTime = 2.5f;
  // Game time at which the catapult is loaded again.
  float nextFireTime = 0.0f;
  int blastRadius = 4;
  bool isCanonReady = false;
  // A blast has hidden the marker; it pops back once loaded.
  bool isCircle = false;
  // The reload indicator, a radial fill 0…1.
  Ref<Image> timerImg;
  // The aim point at the centre of the marker: the flight path ends here.
  Ref<Transform> canonPointer;
  Ref<GameObject> CannonballPreafab;
  // The ball in flight.
  Ref<GameObject> Cannonball;
  // The muzzle and impact effect templates in use.
  Ref<GameObject> Explosion;
  Ref<GameObject> BlastExplosion;
  Ref<LineRenderer> _Line;
  // Seconds between points of the flight line.
  float _Step = 0.1f;
  Ref<Transform> _FirePoint;

  // The last computed arc.
  Vector3 direction{0.0f};
  Vector3 groundDirection{0.0f};
  Vector3 targetPos{0.0f};
  float height = 0.0f;
  float angle = 0.0f;
  float v0 = 0.0f;
  float time = 0.0f;

  static constexpr const char* kReady = "Ready";
  static constexpr const char* kLoad = "Reload";

  void Awake() override;
  void Start() override;
  // Reload, every physics step while a level runs.
  void FixedUpdate() override;

  // Works out the arc from the launch point to the aim point and redraws the flight line.
  void DrawProjectile();
  // Launches a ball along the last computed arc.
  void FireBall();

  // The last computed arc as one value.
  const CanonArc& arc() const { return _arc; }
  // The sound setting: on unless "SOUND_KEY" is stored as 0.
  static bool SoundOn();
  // Plays the effect's own sound (its AudioSource) when sound is on.
  static void PlayEffectSound(GameObject* effect);

 private:
  Routine flight(CanonArc arc);
  void setLabel(const char* text);

  CanonArc _arc;
  RoutineId _flight = 0;
};

}  // namespace rp
