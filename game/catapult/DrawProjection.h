#pragma once

#include <optional>
#include <vector>

#include "engine/Engine.h"

namespace rp {

class LineRenderer;

// The swipe catapult's preview: the path a ball fired now would fly, from the launch point at the
// current power under the physics' gravity, cut where it first meets something, with a marker there.
class DrawProjection : public Behaviour {
 public:
  std::vector<Vector3> points;
  // Placed where the path meets something.
  Ref<GameObject> dropPoint;
  Ref<LineRenderer> lineRenderer;
  // The line shows at most this many points of a path that meets nothing.
  int numPoints = 50;
  float timeBetweenPoints = 0.1f;
  // What the path can meet.
  int CollidableLayers = ~(1 << 2);
  // The ball's radius: the path meets what the ball's surface would touch.
  float ballRadius = 0.4f;

  void Start() override;

  // Rebuilds the line and moves the drop marker.
  void DrawTrajectory();
  // Shows or hides the line and the drop marker together.
  void Show(bool shown);
  // Where the path met something at the last rebuild, if it did.
  const std::optional<Vector3>& landing() const { return _landing; }

 private:
  std::optional<Vector3> _landing;
};

}  // namespace rp
