#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace rp {

// Low-poly shapes with flat faces, centred on the origin with their height along +y (planes, discs and
// rings lie in the ground plane facing up). Share the returned meshes: every renderer with the same mesh
// and material is one instanced draw.
class MeshBuilder {
 public:
  static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.0f));
  // Ground: `cellsX` × `cellsZ` squares, each cut into two triangles; `height(x, z)` lifts the corners.
  static std::shared_ptr<Mesh> Plane(float width, float depth, int cellsX = 1, int cellsZ = 1,
                                     const std::function<float(float x, float z)>& height = {});
  static std::shared_ptr<Mesh> Disc(float radius, int segments = 24);
  // A flat band between two circles (target markers).
  static std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments = 32);
  // A ring with a body: `minorRadius` is the thickness of the band around the circle of `majorRadius`.
  static std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int segments = 16, int sides = 6);
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 8);
  // A cylinder whose top is narrower (or wider) than its bottom: trunks, towers, pots.
  static std::shared_ptr<Mesh> TaperedCylinder(float bottomRadius, float topRadius, float height,
                                               int segments = 8);
  // Base at −height/2, tip at +height/2. Four segments make a pyramid.
  static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 8);
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 8, int rings = 6);
  // Twenty triangles, each split into four `subdivisions` times: rounder than Sphere for few faces.
  static std::shared_ptr<Mesh> Icosphere(float radius, int subdivisions = 1);
  // `height` is the whole length, end caps included.
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 8, int capRings = 2);
  // A ramp: full height at −z sloping down to nothing at +z, triangles on the ±x sides.
  static std::shared_ptr<Mesh> Wedge(const Vector3& size = Vector3(1.0f));
  // A gable roof: a triangular prism with its ridge along z at the top.
  static std::shared_ptr<Mesh> Roof(const Vector3& size = Vector3(1.0f));

  struct Part {
    std::shared_ptr<const Mesh> mesh;
    Matrix4 transform{1.0f};
  };
  // One mesh of several placed meshes: a static model of one material costs one draw.
  static std::shared_ptr<Mesh> Combine(const std::vector<Part>& parts);
  // Moves every corner by up to `amount` in each axis (corners at one place move together, so the
  // surface stays closed) and recomputes the flat normals: rocks, rough ground.
  static std::shared_ptr<Mesh> Roughen(const Mesh& mesh, float amount, std::uint32_t seed = 1);
  // A transform for Combine.
  static Matrix4 Place(const Vector3& position, const Vector3& eulerDegrees = Vector3(0.0f),
                       const Vector3& scale = Vector3(1.0f));
};

}  // namespace rp
