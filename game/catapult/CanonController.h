#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/Engine.h"

namespace rp {

class Image;
class Text;

enum class swipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

// One counted swipe: the latest touch position, the reference point it was measured from, and which
// way it went.
struct swipeData {
  Vector2 StartPosition{0.0f};
  Vector2 EndPosition{0.0f};
  swipeDirection Direction = swipeDirection::Up;
};

// The swipe catapult: a finger anywhere on the field turns it (vertical swipes) and sets its launch
// power (horizontal swipes) while the preview shows the path; lifting the finger fires a ball that
// flies under the physics. It lives on a control object of its own, shown only during a level, and
// turns the catapult model `CanonObj`.
class CanonController : public Behaviour {
 public:
  static Ref<CanonController> Instance;

  // Subscribers hear every counted swipe. Adding and removing may happen from any thread.
  class SwipeEvent {
   public:
    using Handler = std::function<void(const swipeData&)>;
    int Add(Handler handler);
    void Remove(int id);
    void Invoke(const swipeData& data);

   private:
    std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
  };
  static SwipeEvent OnSwipe;

  static constexpr const char* kReady = "Ready";
  static constexpr const char* kLoad = "Reload";

  Ref<Text> CanonText;
  float coolDownTime = 2.0f;
  // Game time at which the catapult is loaded again.
  float nextFireTime = 0.0f;
  // Limits of the turn about the vertical axis, degrees.
  float RotateRangeMin = 150.0f;
  float RotateRangeMax = 210.0f;
  // Limits of the launch power, world units per second.
  float PowerRangeMin = 5.0f;
  float PowerRangeMax = 30.0f;
  Ref<Image> timerImg;
  // Degrees per second per pixel of vertical swipe, and power per second per pixel of horizontal swipe
  // (which also tilts the model).
  float rotationSpeed = 1.0f;
  float verRotationSpeed = 1.0f;
  // The launch speed; it starts at PowerRangeMin.
  float BlastPower = 5.0f;
  // The ball template; it carries a dynamic rigid body.
  Ref<GameObject> Cannonball;
  // The launch point: its up direction is the launch direction.
  Ref<Transform> ShotPoint;
  // The model that turns and tilts.
  Ref<Transform> CanonObj;
  // The muzzle effect in use, and the ones the catapult upgrade chooses from.
  Ref<GameObject> Explosion;
  Ref<GameObject> yellowExplosion;
  Ref<GameObject> blueExplosion;
  Ref<GameObject> greenExplosion;
  // What the ball's blast uses, set by the catapult upgrade as on the drag catapult.
  Ref<GameObject> BlastExplosion;
  int blastRadius = 4;

  // The current touch has moved, so lifting it fires.
  bool isCanonTouch = false;
  // The latest touch position, and the reference point the next swipe is measured from (pixels).
  Vector2 fingerDownPosition{0.0f};
  Vector2 fingerUpPosition{0.0f};
  float minDistanceForSwipe = 20.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Launches a ball from the launch point at the current power.
  void FireBall();
  // The ball fired last, while it exists.
  GameObject* lastBall() const { return _ball.get(); }
  // Touches aim only while loaded, the game is not frozen and the first hints are done.
  bool canAim() const;

 private:
  void reload();
  void handleTouch();
  void swipeStep();
  void turn(float dy, swipeDirection direction);
  void power(float dx, swipeDirection direction);
  void showPreview(bool shown);
  void release();
  void setLabel(const char* text);

  Ref<GameObject> _ball;
};

}  // namespace rp
