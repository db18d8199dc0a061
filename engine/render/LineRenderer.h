#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace rp {

enum class LineStyle { Solid, Dashed };

// A polyline drawn as a flat ribbon that always faces the camera (the catapult's flight line). Solid, or
// dashes of `dashLength` with gaps of `gapLength` measured along the whole line.
class LineRenderer : public Behaviour {
 public:
  LineRenderer() = default;
  LineRenderer(const LineRenderer& other);
  ~LineRenderer() override;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin or cuts the end off.
  void setPositionCount(int count);
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions);
  const std::vector<Vector3>& positions() const { return positions_; }

  float width = 0.2f;  // world units
  Color color;
  LineStyle style = LineStyle::Solid;
  float dashLength = 0.5f;
  float gapLength = 0.5f;
  // Points are in world space (true) or in the object's own space (false).
  bool useWorldSpace = true;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

  std::vector<Vector3> positions_;
  std::size_t slot_ = kNoSlot;
};

}  // namespace rp
