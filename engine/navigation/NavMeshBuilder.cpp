/*
 * Turns boxes into a Detour tile and a tile into a navigation mesh. The ground boxes become
 * triangles that Recast voxelises, filters and reduces to polygons. The obstacle boxes are not
 * rasterised: their outlines seen from above only blank out ground, so their tops give no walkable
 * surface. Build joins the two halves: BuildData makes plain bytes that a caller can keep, and
 * FromData starts a mesh from a copy of them. An empty byte vector stands for failure all the way
 * through, and the scratch objects of a build are freed on each early return.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/log/Debug.h"

namespace rp {

// Detour allocates with its own allocator, so a mesh has to go back through dtFreeNavMesh and not
// through delete.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}

namespace {

// Detour's default filter passes a polygon only if it shares a flag bit with the filter, so a
// polygon left at 0 is closed to queries and paths.
constexpr unsigned short kWalkFlag = 1;

// Recast's building blocks, freed however the build ends.
struct Scratch {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* mesh = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~Scratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(contours);
    rcFreePolyMesh(mesh);
    rcFreePolyMeshDetail(detail);
  }
};

// Sends Recast's own complaints to the log.
class LogContext final : public rcContext {
 public:
  LogContext() : rcContext(true) {}

 protected:
  // Only errors are passed on; Recast's warnings and progress messages are dropped.
  void doLog(const rcLogCategory category, const char* msg, const int) override {
    if (category == RC_LOG_ERROR) Debug::LogWarning(std::string("navigation mesh: ") + msg);
  }
};

// The bits of the index choose the sides: 1 is +x, 2 is +y, 4 is +z. Corner 5 of an unturned box
// with half extents (1, 2, 3) at the origin is (1, -2, 3). The face table in AddBox depends on
// this numbering.
std::array<Vector3, 8> Corners(const ColliderShape& box) {
  std::array<Vector3, 8> out{};
  for (int i = 0; i < 8; ++i) {
    const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    out[static_cast<std::size_t>(i)] = box.center + box.rotation * (sign * box.halfExtents);
  }
  return out;
}

// The twelve triangles of a box, each wound so that Recast sees its outward side.
void AddBox(const ColliderShape& box, std::vector<float>& verts, std::vector<int>& tris) {
  const auto corners = Corners(box);
  // Taken before the corners are appended, so that the indices point at this box's own eight
  // vertices: 0 for the first box, 8 for the second.
  const int base = static_cast<int>(verts.size() / 3);
  for (const Vector3& c : corners) verts.insert(verts.end(), {c.x, c.y, c.z});
  // Faces by corner index bits (x = 1, y = 2, z = 4), with the axis each one faces along.
  const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  const Vector3 outward[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (int f = 0; f < 6; ++f) {
    const Vector3 n = box.rotation * outward[f];
    // Each face is split as a fan from its first corner: corners 0, 1, 2 and then 0, 2, 3.
    for (int half = 0; half < 2; ++half) {
      int a = faces[f][0];
      int b = faces[f][half == 0 ? 1 : 2];
      int c = faces[f][half == 0 ? 2 : 3];
      const Vector3& pa = corners[static_cast<std::size_t>(a)];
      const Vector3 cross =
          glm::cross(corners[static_cast<std::size_t>(b)] - pa, corners[static_cast<std::size_t>(c)] - pa);
      // Recast judges the slope by the triangle's normal, so a top face wound the wrong way would
      // count as a ceiling. For the top of an unturned cube, corners 2, 3, 7 give a cross product
      // pointing down; the dot product is negative and the order becomes 2, 7, 3.
      if (glm::dot(cross, n) < 0.0f) std::swap(b, c);
      tris.insert(tris.end(), {base + a, base + b, base + c});
    }
  }
}

// The convex outline of a box seen from above (for carving), and its height range.
std::vector<float> Footprint(const ColliderShape& box, float& minY, float& maxY) {
  auto corners = Corners(box);
  minY = corners[0].y;
  maxY = corners[0].y;
  std::vector<Vector2> pts;
  for (const Vector3& c : corners) {
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
    pts.emplace_back(c.x, c.z);
  }
  // The hull walk needs the points ordered by x, then by z, which Vector2 holds in y.
  std::sort(pts.begin(), pts.end(),
            [](const Vector2& a, const Vector2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  const auto turn = [](const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Vector2> hull;
  // The first pass builds one side of the outline, the second walks the reversed points for the
  // other side. A turn of 0 is dropped as well, which removes the doubled points of an upright
  // box, whose eight corners fall on four places.
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t start = hull.size();
    for (const Vector2& p : pts) {
      while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0.0f) hull.pop_back();
      hull.push_back(p);
    }
    // The last point of a pass is the first of the next one, so it is taken off to keep it from
    // appearing twice.
    hull.pop_back();
    std::reverse(pts.begin(), pts.end());
  }
  std::vector<float> out;
  // The height is written as 0 because carving takes the height range separately.
  for (const Vector2& p : hull) out.insert(out.end(), {p.x, 0.0f, p.y});
  return out;
}

}  // namespace

NavMeshPtr NavMeshBuilder::Build(const std::vector<ColliderShape>& grounds,
                                 const std::vector<ColliderShape>& obstacles, const NavMeshBuildSettings& s) {
  const std::vector<unsigned char> data = BuildData(grounds, obstacles, s);
  // BuildData has returned nothing in that case, so FromData is not tried.
  return data.empty() ? nullptr : FromData(data);
}

NavMeshPtr NavMeshBuilder::FromData(const std::vector<unsigned char>& data) {
  if (data.empty()) return nullptr;
  // The mesh frees its tile with dtFree (DT_TILE_FREE_DATA), so it needs a copy from dtAlloc; the
  // caller's bytes stay intact and can start another mesh.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  if (copy == nullptr) return nullptr;
  std::copy(data.begin(), data.end(), copy);
  NavMeshPtr nav(dtAllocNavMesh());
  if (!nav || dtStatusFailed(nav->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    // A failed init has not taken the copy over, so it is freed here.
    dtFree(copy);
    Debug::LogWarning("navigation mesh: Detour could not start the mesh; nothing built");
    return nullptr;
  }
  return nav;
}

std::vector<unsigned char> NavMeshBuilder::BuildData(const std::vector<ColliderShape>& grounds,
                                                     const std::vector<ColliderShape>& obstacles,
                                                     const NavMeshBuildSettings& s) {
  if (grounds.empty()) return {};
  // Written as a negated comparison so that NaN is refused too, since it is not greater than 0.
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) || s.agentRadius < 0.0f) {
    Debug::LogWarning("navigation mesh: cell sizes and agent height must be above 0; nothing built");
    return {};
  }
  std::vector<float> verts;
  std::vector<int> tris;
  for (const ColliderShape& g : grounds) AddBox(g, verts, tris);
  const int nverts = static_cast<int>(verts.size() / 3);
  const int ntris = static_cast<int>(tris.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and the climb rounds down, each to the stricter side. With the
  // default settings: 2.0 / 0.05 is 40 cells of height, 0.4 / 0.05 is 8 cells of climb, and 0.3 /
  // 0.2 = 1.5 becomes 2 cells of radius, so 0.4 units are kept from edges.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Counted in cells: at a cell size of 0.2, separate patches under 64 cells (2.56 square units)
  // are dropped, and regions under 400 cells (16 square units) are merged into neighbours where
  // possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Detour stores at most six vertices per polygon, so a higher value would make
  // dtCreateNavMeshData fail.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  // Heights snap up to the next cell; starting half a cell low and reading the mesh back half a cell
  // lower puts flat ground exactly where it is instead of up to a cell above it.
  const float halfCell = 0.5f * cfg.ch;
  cfg.bmin[1] -= halfCell;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Bounds the memory and time of a build. At a cell size of 0.2 the limit is reached by a ground
  // of about 800 by 800 units.
  if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long>(cfg.width) * cfg.height > 16'000'000L) {
    Debug::LogWarning("navigation mesh: the ground is empty or too large for the cell size; nothing built");
    return {};
  }

  LogContext ctx;
  Scratch w;
  if (!rcCreateHeightfield(&ctx, *w.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return {};
  // All triangles start as not walkable and the next call marks those within the slope. Sides and
  // undersides are still rasterised, so they can block the space above other ground.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *w.solid,
                            cfg.walkableClimb))
    return {};
  // This filter can make spans walkable and the two after it only take walkable spans away, so it
  // has to run first or it could bring back what they removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid, *w.chf)) return {};
  // Carve before eroding, so that agents keep their radius from obstacles as from the ground's edge.
  for (const ColliderShape& o : obstacles) {
    float minY = 0.0f;
    float maxY = 0.0f;
    const std::vector<float> outline = Footprint(o, minY, maxY);
    // Fewer than three points (nine floats): a box with no area seen from above carves nothing.
    if (outline.size() < 9) continue;
    // The range starts one climb below the box, so that an obstacle set slightly above the ground
    // still carves it: a box from 0.1 to 1.1 with a climb of 0.4 carves from -0.3 up.
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(outline.size() / 3), minY - s.agentMaxClimb,
                         maxY, RC_NULL_AREA, *w.chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.chf)) return {};
  // From here each stage reads the result of the one before: distances, regions, contours,
  // polygons, then height detail.
  if (!rcBuildDistanceField(&ctx, *w.chf)) return {};
  if (!rcBuildRegions(&ctx, *w.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return {};
  if (!rcBuildContours(&ctx, *w.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.contours)) return {};
  if (!rcBuildPolyMesh(&ctx, *w.contours, cfg.maxVertsPerPoly, *w.mesh)) return {};
  if (!rcBuildPolyMeshDetail(&ctx, *w.mesh, *w.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *w.detail))
    return {};
  // Recast can succeed with no polygons at all, for instance when everything is too steep, carved
  // or eroded away.
  if (w.mesh->npolys == 0) {
    Debug::LogWarning("navigation mesh: the ground has no walkable surface; nothing built");
    return {};
  }
  // Detail vertices are in world units, so they are lowered one by one; polygon vertices are cell
  // counts from bmin and move with the bounds below.
  for (int i = 0; i < w.detail->nverts; ++i) w.detail->verts[i * 3 + 1] -= halfCell;
  for (int i = 0; i < w.mesh->npolys; ++i) {
    w.mesh->flags[i] = w.mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  }

  // The parameters only borrow the arrays of the scratch meshes, which must live until the tile
  // has been created.
  dtNavMeshCreateParams params{};
  params.verts = w.mesh->verts;
  params.vertCount = w.mesh->nverts;
  params.polys = w.mesh->polys;
  params.polyAreas = w.mesh->areas;
  params.polyFlags = w.mesh->flags;
  params.polyCount = w.mesh->npolys;
  params.nvp = w.mesh->nvp;
  params.detailMeshes = w.detail->meshes;
  params.detailVerts = w.detail->verts;
  params.detailVertsCount = w.detail->nverts;
  params.detailTris = w.detail->tris;
  params.detailTriCount = w.detail->ntris;
  // These three are in world units, unlike the cell counts in the Recast configuration.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, w.mesh->bmin);
  rcVcopy(params.bmax, w.mesh->bmax);
  // With cells 0.05 high and a ground from 0 to 1, the grid starts at -0.025, the top lies 20.5
  // cells up and snaps to 21, which reads back as 1.025; this half cell brings it to 1.0.
  params.bmin[1] -= halfCell;
  params.bmax[1] -= halfCell;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Debug::LogWarning("navigation mesh: Detour could not take the mesh; nothing built");
    return {};
  }
  // Moved into ordinary memory, so that the caller need not know Detour's allocator.
  std::vector<unsigned char> out(data, data + dataSize);
  dtFree(data);
  return out;
}

}  // namespace rp
