#include "game/catapult/DrawProjection.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/catapult/CanonController.h"

namespace rp {

namespace {

// Where a ball is `t` seconds after leaving `from` at `velocity` under vertical gravity `g`.
Vector3 pathPoint(const Vector3& from, const Vector3& velocity, float g, float t) {
  return from + velocity * t + Vector3(0.0f, 0.5f * g * t * t, 0.0f);
}

}  // namespace

void DrawProjection::Start() {
  if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
  Show(false);
}

void DrawProjection::Show(bool shown) {
  if (lineRenderer) lineRenderer->setEnabled(shown);
  if (dropPoint) dropPoint->SetActive(shown);
}

void DrawProjection::DrawTrajectory() {
  const CanonController* canon = GetComponent<CanonController>();
  if (canon == nullptr || !canon->ShotPoint) {
    Debug::LogWarning("DrawProjection: no catapult launch point; the preview is not drawn");
    return;
  }
  points.clear();
  _landing.reset();
  const Vector3 from = canon->ShotPoint->position();
  const Vector3 velocity = canon->ShotPoint->up() * canon->BlastPower;
  const float g = Physics::gravity().y;
  const float step = std::max(timeBetweenPoints, 0.01f);
  // The ball meets a collider where its surface first touches one along the path, so each leg is swept
  // with the ball's radius; triggers let the ball through and are left out.
  for (int k = 0;; ++k) {
    const float t = static_cast<float>(k) * step;
    if (!(t < static_cast<float>(numPoints))) break;
    const Vector3 point = pathPoint(from, velocity, g, t);
    if (!points.empty()) {
      const Vector3 leg = point - points.back();
      const float length = glm::length(leg);
      RaycastHit hit;
      if (length > 0.0f && Physics::SphereCast(points.back(), ballRadius, leg / length, hit, length,
                                               CollidableLayers, QueryTriggerInteraction::Ignore)) {
        points.push_back(points.back() + leg / length * hit.distance);
        _landing = hit.point;
        if (dropPoint) dropPoint->transform()->setPosition(hit.point);
        break;
      }
    }
    points.push_back(point);
  }
  if (!_landing && static_cast<int>(points.size()) > numPoints)
    points.resize(static_cast<std::size_t>(numPoints));
  if (lineRenderer) lineRenderer->SetPositions(points);
}

}  // namespace rp
