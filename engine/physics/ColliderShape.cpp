/*
 * Answers ray, swept-sphere, overlap, nearest-point and bounding-box questions for a box, sphere
 * or capsule already placed in world space. The public methods branch on the shape's type and
 * leave the harder geometry to the local helpers. Two ideas recur: a capsule is a segment with a
 * radius, and a moving sphere is a ray against a volume grown by the sphere's radius. The nearest
 * point decides sphere overlap, which in turn guards the start of a sphere cast. Ray directions
 * must have unit length, so that the t found is a distance.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rp {

namespace {

// Compared with a squared length in the capsule test, but with a plain direction component in the
// box test.
constexpr float kParallel = 1e-8f;

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A capsule with no straight part has a = b, and the division below would be by zero.
  if (len2 <= 0.0f) return a;
  const float s = math::Clamp01(glm::dot(p - a, ab) / len2);
  return a + ab * s;
}

// Entry of a ray into a sphere it starts outside of.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float maxT, float& t) {
  const Vector3 m = o - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0.0f) return false;  // starts inside
  if (b > 0.0f) return false;    // points away
  // With d of unit length, the hit solves t² + 2bt + cc = 0, and the smaller root is the entry.
  // From 5 away, aimed at the centre of a sphere of radius 1: b = -5, cc = 24, disc = 1, t = 4.
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = std::max(0.0f, -b - std::sqrt(disc));
  return t <= maxT;
}

// Entry of a ray into the capsule a–b of radius r; the ray starts outside it.
bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float maxT,
                float& t) {
  float best = std::numeric_limits<float>::infinity();
  const Vector3 ab = b - a;
  const float len = glm::length(ab);
  if (len > 1e-7f) {
    // The side: an infinite cylinder, kept where the hit lies between the caps.
    const Vector3 axis = ab / len;
    const Vector3 m = o - a;
    // Dropping the parts along the axis leaves a ray against a circle in the plane across it.
    // dPerp is generally shorter than 1, so qa must stay in the quadratic.
    const Vector3 dPerp = d - axis * glm::dot(d, axis);
    const Vector3 mPerp = m - axis * glm::dot(m, axis);
    const float qa = glm::dot(dPerp, dPerp);
    const float qb = glm::dot(mPerp, dPerp);
    const float qc = glm::dot(mPerp, mPerp) - r * r;
    // A ray parallel to the axis never crosses the side, and one starting within the infinite
    // cylinder, but outside the capsule, can only enter through a cap.
    if (qa > kParallel && qc > 0.0f) {
      const float disc = qb * qb - qa * qc;
      if (disc >= 0.0f) {
        const float tc = (-qb - std::sqrt(disc)) / qa;
        const float s = glm::dot(m + d * tc, axis);
        if (tc >= 0.0f && s >= 0.0f && s <= len) best = tc;
      }
    }
  }
  float ts = 0.0f;
  // Whole spheres can be tested here: both lie inside the capsule, so for a start outside it the
  // earliest of the entries is the true one.
  if (RaySphere(o, d, a, r, maxT, ts)) best = std::min(best, ts);
  if (RaySphere(o, d, b, r, maxT, ts)) best = std::min(best, ts);
  if (best > maxT) return false;
  t = best;
  return true;
}

// Slab test against the box |x| ≤ h in its own frame. A start inside gives t = 0 and axis -1.
bool RayBoxLocal(const Vector3& o, const Vector3& d, const Vector3& h, float maxT, float& t, int& axis,
                 float& sign) {
  // The ray is inside the box while it is between all three pairs of faces, so tmin keeps the
  // latest entry and tmax the earliest exit. With h.x = 1, o.x = -3 and d.x = 1, the x pair gives
  // t1 = 2 and t2 = 4, entering on axis 0 with sign -1.
  float tmin = 0.0f;
  float tmax = maxT;
  axis = -1;
  sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces, the ray is between them for its whole length or not at all,
    // and the inverse below would be huge or infinite.
    if (std::abs(d[i]) < kParallel) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t1 = (-h[i] - o[i]) * inv;
    float t2 = (h[i] - o[i]) * inv;
    float s = -1.0f;  // entering through the −h face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.0f;
    }
    // Strictly greater, so a start exactly on a face and heading in (t1 = 0) also leaves axis at
    // -1, which raycast treats as no hit.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  t = tmin;
  return true;
}

// Squared distance between the segments p1–q1 and p2–q2.
float SegmentSegmentDistance2(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  const Vector3 d1 = q1 - p1;
  const Vector3 d2 = q2 - p2;
  const Vector3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= 1e-12f && e <= 1e-12f) {
    // both points
  } else if (a <= 1e-12f) {
    t = math::Clamp01(f / e);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= 1e-12f) {
      s = math::Clamp01(-c / a);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // For parallel segments the denominator vanishes; s = 0 is as good a start as another, and t
      // is then solved to match.
      s = denom > 1e-12f ? math::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // When t falls off the second segment it is held at that end, and s must be solved again as
      // the nearest point to that end.
      if (t < 0.0f) {
        t = 0.0f;
        s = math::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = math::Clamp01((b - c) / a);
      }
    }
  }
  const Vector3 delta = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(delta, delta);
}

// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b) {
  const glm::mat3 ra = glm::mat3_cast(a.rotation);
  const glm::mat3 rb = glm::mat3_cast(b.rotation);
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Column i of ra is a's local axis i in world space, so r[i][j] is the cosine between a's
      // axis i and b's axis j. The tests below use it to work in a's frame.
      r[i][j] = glm::dot(ra[i], rb[j]);
      absR[i][j] = std::abs(r[i][j]) + 1e-6f;  // keeps near-parallel edges from faking a separation
    }
  }
  const Vector3 dw = b.center - a.center;
  const float t[3] = {glm::dot(dw, ra[0]), glm::dot(dw, ra[1]), glm::dot(dw, ra[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;
  // Along a face normal of a, the boxes are apart if their centres are further than both half
  // widths together. Two unturned boxes of half size 1 with centres 3 apart on x: 3 exceeds about
  // 2, so they are separate.
  for (int i = 0; i < 3; ++i) {
    const float rb0 = eb.x * absR[i][0] + eb.y * absR[i][1] + eb.z * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb0) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra0 = ea.x * absR[0][j] + ea.y * absR[1][j] + ea.z * absR[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra0 + eb[j]) return false;
  }
  // The nine cross products of an axis of a with an axis of b catch boxes that are apart only edge
  // to edge. They need no normalising, since both sides of the comparison scale alike.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float rA = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rB = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > rA + rB) return false;
    }
  }
  return true;
}

// Whether the segment p–q comes within `radius` of the box: the distance to a convex set is convex
// along the segment, so a golden-section search finds its least value.
bool SegmentNearBox(const ColliderShape& box, const Vector3& p, const Vector3& q, float radius) {
  // In the box's own frame the nearest box point is a plain clamp; the conjugate is the inverse
  // only for a unit quaternion.
  const Quaternion inv = glm::conjugate(box.rotation);
  const Vector3 a = inv * (p - box.center);
  const Vector3 b = inv * (q - box.center);
  const float r2 = radius * radius;
  const auto dist2 = [&](float s) {
    const Vector3 x = a + (b - a) * s;
    const Vector3 d = x - glm::clamp(x, -box.halfExtents, box.halfExtents);
    return glm::dot(d, d);
  };
  // The search samples only between the ends, so the ends are tried first.
  if (dist2(0.0f) <= r2 || dist2(1.0f) <= r2) return true;
  constexpr float kGolden = 0.618034f;
  float lo = 0.0f;
  float hi = 1.0f;
  float x1 = hi - kGolden * (hi - lo);
  float x2 = lo + kGolden * (hi - lo);
  float f1 = dist2(x1);
  float f2 = dist2(x2);
  // Each pass drops the part beyond the worse sample and reuses the better one, costing one new
  // distance. After 28 passes about 1.4 millionths of the segment remains.
  for (int i = 0; i < 28; ++i) {
    if (f1 <= r2 || f2 <= r2) return true;
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kGolden * (hi - lo);
      f1 = dist2(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kGolden * (hi - lo);
      f2 = dist2(x2);
    }
  }
  return std::min(f1, f2) <= r2;
}

// The clamp keeps an out-of-range axis from writing outside the vector.
Vector3 AxisVector(int axis) {
  Vector3 v(0.0f);
  v[std::clamp(axis, 0, 2)] = 1.0f;
  return v;
}

}  // namespace

Vector3 ColliderShape::worldAxis() const {
  return rotation * AxisVector(axis);
}

bool ColliderShape::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            float& distance, Vector3& normal) const {
  switch (type) {
    case Type::Sphere: {
      float t = 0.0f;
      if (!RaySphere(origin, direction, center, radius, maxDistance, t)) return false;
      distance = t;
      normal = glm::normalize(origin + direction * t - center);
      return true;
    }
    case Type::Capsule: {
      const Vector3 a = center - worldAxis() * halfSegment;
      const Vector3 b = center + worldAxis() * halfSegment;
      // RayCapsule needs a start outside the capsule; a start on its surface is turned away as
      // well.
      if (glm::length(origin - ClosestOnSegment(origin, a, b)) <= radius) return false;
      float t = 0.0f;
      if (!RayCapsule(origin, direction, a, b, radius, maxDistance, t)) return false;
      const Vector3 p = origin + direction * t;
      distance = t;
      normal = glm::normalize(p - ClosestOnSegment(p, a, b));
      return true;
    }
    case Type::Box: {
      const Quaternion inv = glm::conjugate(rotation);
      // Rotation keeps lengths, so t found in the box's frame is also the world distance.
      const Vector3 o = inv * (origin - center);
      const Vector3 d = inv * direction;
      float t = 0.0f;
      int hitAxis = -1;
      float sign = 0.0f;
      if (!RayBoxLocal(o, d, halfExtents, maxDistance, t, hitAxis, sign) || hitAxis < 0) return false;
      distance = t;
      normal = rotation * (AxisVector(hitAxis) * sign);
      return true;
    }
  }
  return false;
}

bool ColliderShape::sphereCast(const Vector3& origin, float sphereRadius, const Vector3& direction,
                               float maxDistance, float& distance, Vector3& point, Vector3& normal) const {
  if (overlapsSphere(origin, sphereRadius)) return false;
  float t = 0.0f;
  switch (type) {
    case Type::Sphere:
      // Radii 1 and 0.5 with centres 5 apart, moving straight in: the ray meets a sphere of radius
      // 1.5 at t = 3.5.
      if (!RaySphere(origin, direction, center, radius + sphereRadius, maxDistance, t)) return false;
      break;
    case Type::Capsule: {
      const Vector3 a = center - worldAxis() * halfSegment;
      const Vector3 b = center + worldAxis() * halfSegment;
      if (!RayCapsule(origin, direction, a, b, radius + sphereRadius, maxDistance, t)) return false;
      break;
    }
    case Type::Box: {
      // A ray against the box grown by the sphere's radius with rounded edges and corners: enter the
      // grown box, then settle the edge and corner regions against capsules along the box's edges.
      const Quaternion inv = glm::conjugate(rotation);
      const Vector3 o = inv * (origin - center);
      const Vector3 d = inv * direction;
      const Vector3& h = halfExtents;
      int hitAxis = -1;
      float sign = 0.0f;
      // A start inside the grown box can still be clear of the real one near an edge or corner. It
      // gives t = 0 and hitAxis = -1, so hitAxis is no reason to reject here, and the edge tests
      // below decide.
      if (!RayBoxLocal(o, d, h + Vector3(sphereRadius), maxDistance, t, hitAxis, sign)) return false;
      const Vector3 p = o + d * t;
      // Counts the axes on which the entry point lies beyond the real box: up to one means a flat
      // face and t stands, two an edge, three a corner. With h = 1 on each axis and sphere radius
      // 0.5, p = (1.5, 1.2, 0) gives 2 and corner (1, 1, 0).
      int outside = 0;
      Vector3 corner(0.0f);
      for (int i = 0; i < 3; ++i) {
        if (p[i] < -h[i]) {
          ++outside;
          corner[i] = -h[i];
        } else if (p[i] > h[i]) {
          ++outside;
          corner[i] = h[i];
        }
      }
      if (outside >= 2) {
        float best = std::numeric_limits<float>::infinity();
        for (int k = 0; k < 3; ++k) {
          // Edges along axis k that touch the region: the other coordinates sit on the region's corner.
          if (outside == 2 && corner[k] != 0.0f) continue;
          Vector3 a = corner;
          Vector3 b = corner;
          if (outside == 2) {
            a[k] = -h[k];
            b[k] = h[k];
          } else {
            // At a corner, each of the three edges meeting there is tried, running from the corner
            // to its opposite end on axis k.
            b[k] = -corner[k];
          }
          float te = 0.0f;
          if (RayCapsule(o, d, a, b, sphereRadius, maxDistance, te)) best = std::min(best, te);
        }
        if (best > maxDistance) return false;
        t = best;
      }
      break;
    }
  }
  const Vector3 at = origin + direction * t;  // the sphere's centre at contact
  point = closestPoint(at);
  const Vector3 away = at - point;
  const float len = glm::length(away);
  // A sphere of radius zero has its centre on the contact point, leaving no direction to
  // normalise, so the normal faces back along the path.
  normal = len > 1e-6f ? away / len : -direction;
  distance = t;
  return true;
}

bool ColliderShape::overlapsSphere(const Vector3& sphereCenter, float sphereRadius) const {
  const Vector3 p = closestPoint(sphereCenter);
  const Vector3 delta = sphereCenter - p;
  // Touching counts as overlap, so a sphere cast that starts resting on the surface reports no
  // hit.
  return glm::dot(delta, delta) <= sphereRadius * sphereRadius;
}

bool ColliderShape::overlaps(const ColliderShape& other) const {
  if (type == Type::Sphere) return other.overlapsSphere(center, radius);
  if (other.type == Type::Sphere) return overlapsSphere(other.center, other.radius);
  if (type == Type::Box && other.type == Type::Box) return BoxesOverlap(*this, other);
  if (type == Type::Capsule && other.type == Type::Capsule) {
    const Vector3 a = worldAxis() * halfSegment;
    const Vector3 b = other.worldAxis() * other.halfSegment;
    const float reach = radius + other.radius;
    return SegmentSegmentDistance2(center - a, center + a, other.center - b, other.center + b) <=
           reach * reach;
  }
  // Spheres and equal types have returned by now, so one of the two is a box and the other a
  // capsule.
  const ColliderShape& box = type == Type::Box ? *this : other;
  const ColliderShape& capsule = type == Type::Box ? other : *this;
  const Vector3 axisOffset = capsule.worldAxis() * capsule.halfSegment;
  return SegmentNearBox(box, capsule.center - axisOffset, capsule.center + axisOffset, capsule.radius);
}

Vector3 ColliderShape::closestPoint(const Vector3& p) const {
  switch (type) {
    case Type::Sphere: {
      const Vector3 delta = p - center;
      const float len = glm::length(delta);
      // The comparison also keeps a point at the centre, where len is 0, away from the division.
      // With radius 2 and p 5 away, delta is scaled by 0.4 to end on the surface.
      return len <= radius ? p : center + delta * (radius / len);
    }
    case Type::Capsule: {
      const Vector3 axisPoint =
          ClosestOnSegment(p, center - worldAxis() * halfSegment, center + worldAxis() * halfSegment);
      const Vector3 delta = p - axisPoint;
      const float len = glm::length(delta);
      return len <= radius ? p : axisPoint + delta * (radius / len);
    }
    case Type::Box: {
      const Vector3 local = glm::conjugate(rotation) * (p - center);
      const Vector3 clamped = glm::clamp(local, -halfExtents, halfExtents);
      return center + rotation * clamped;
    }
  }
  return p;
}

void ColliderShape::aabb(Vector3& min, Vector3& max) const {
  Vector3 extents(radius);
  if (type == Type::Box) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    for (int i = 0; i < 3; ++i) {
      // r[column][row]: the reach along world axis i adds up the i components of the box's three
      // half edges. A box of half size 1 turned 45° about z reaches about 1.414 on x.
      extents[i] = std::abs(r[0][i]) * halfExtents.x + std::abs(r[1][i]) * halfExtents.y +
                   std::abs(r[2][i]) * halfExtents.z;
    }
  } else if (type == Type::Capsule) {
    // The segment's reach plus the cap radius: upright, with half segment and radius both 0.5, the
    // extents are (0.5, 1, 0.5).
    extents = glm::abs(worldAxis()) * halfSegment + Vector3(radius);
  }
  min = center - extents;
  max = center + extents;
}

}  // namespace rp
