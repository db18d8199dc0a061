/*
 * Moves agents over a navigation mesh with Detour's crowd. Grounds, obstacles and agents register
 * themselves; a change of ground or obstacle only marks the mesh stale, and the next frame or
 * sample rebuilds it. A frame first brings each agent's changes to the crowd, then steers in fixed
 * intervals, then writes interpolated positions and rotations to the objects. The destination
 * lives in the agent, while a record per agent holds its crowd slot and progress. Public calls
 * mostly set flags on the record, which the next frame acts on, so the order of steps within a
 * frame matters.
 */
#include "engine/navigation/NavigationSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshGround.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"

namespace rp {

namespace {

// A Detour crowd has a fixed size, so the 257th placed agent makes a new one for 512.
constexpr int kFirstCapacity = 256;
// At 30 steers per second this covers about 0.27 seconds; a longer frame drops the rest instead of
// falling further behind.
constexpr int kMaxSteersPerFrame = 8;
// Within this distance of the end of its path an agent has arrived.
constexpr float kArrived = 0.01f;
// An object further than this from where it was last written has been moved by other code and is
// placed anew.
constexpr float kMovedByCode = 1e-3f;

struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

Vector3 FromDt(const float* v) {
  return {v[0], v[1], v[2]};
}
void ToDt(const Vector3& v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
// Height is left out, so a difference between the mesh and the target in y does not keep an agent
// from arriving.
float FlatDistance(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The crowd's side of one agent.
struct AgentRecord {
  NavMeshAgent* agent = nullptr;
  // This record's place in the records list, which lets removal find it without a search.
  std::size_t index = 0;
  int idx = -1;           // in the crowd; -1 while not placed on the mesh
  Vector3 prev{0.0f};     // crowd position at the steer before the last
  Vector3 cur{0.0f};      // crowd position at the last steer
  Vector3 written{0.0f};  // the object position last written
  bool placedOnce = false;
  bool targetDirty = false;  // a destination waits to be handed to the crowd
  bool stopped = false;      // isStopped as applied
  bool approaching = false;  // the last stretch, steered by velocity so that it ends on the point
  // Survives a new placement, so an agent that has arrived does not set off again when the mesh is
  // rebuilt.
  bool arrived = false;
  // No mesh point near the destination, or no path to it; stays set until a destination is given
  // again.
  bool failed = false;
  Vector3 target{0.0f};  // the destination, on the mesh
  dtPolyRef targetRef = 0;
  float remaining = 0.0f;
  bool warnedPlacement = false;
  // What the crowd was last told, to notice changed fields. Its update flags also carry whether
  // separation is switched off for the last stretch.
  dtCrowdAgentParams applied{};
};

}  // namespace

struct NavigationSystem::Impl {
  // Without a data folder the cache gets an empty path and keeps meshes in memory only.
  explicit Impl(Engine& e)
      : engine(e),
        cache(e.options().dataDir.empty() ? std::filesystem::path() : e.options().dataDir / "cache") {}
  ~Impl() {
    // The crowd and the query point into the mesh, so they go first.
    crowd.reset();
    query.reset();
    mesh.reset();
  }

  Engine& engine;
  // Every level reloads the same field: its mesh is built once, and kept in the data folder.
  NavMeshCache cache;
  NavMeshBuildSettings settings;
  NavMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  int capacity = kFirstCapacity;
  std::vector<NavMeshGround*> grounds;
  std::vector<NavMeshObstacle*> obstacles;
  // Held by pointer so that a record keeps its address when the list grows or is reordered;
  // byAgent relies on that.
  std::vector<std::unique_ptr<AgentRecord>> records;
  std::unordered_map<const NavMeshAgent*, AgentRecord*> byAgent;
  bool stale = false;
  bool warnedNoMesh = false;
  // Game time that has passed but has not been steered yet.
  float accumulator = 0.0f;
  std::uint64_t steers = 0;

  AgentRecord* find(const NavMeshAgent& a) const {
    auto found = byAgent.find(&a);
    return found == byAgent.end() ? nullptr : found->second;
  }
  const dtCrowdAgent* crowdAgent(const AgentRecord& r) const {
    return (crowd && r.idx >= 0) ? crowd->getAgent(r.idx) : nullptr;
  }
  dtCrowdAgent* editable(const AgentRecord& r) {
    return (crowd && r.idx >= 0) ? crowd->getEditableAgent(r.idx) : nullptr;
  }

  // --- the mesh and the crowd -----------------------------------------------------------------------

  bool build() {
    // Cleared before anything can fail, so that a failed build is not repeated each frame; the
    // next change or an explicit build tries again.
    stale = false;
    std::vector<ColliderShape> groundBoxes;
    std::vector<ColliderShape> obstacleBoxes;
    for (NavMeshGround* g : grounds) groundBoxes.push_back(g->worldBox());
    for (NavMeshObstacle* o : obstacles) obstacleBoxes.push_back(o->worldBox());
    // Slots belong to the old crowd. Afterwards each record has idx -1, which also holds if the
    // build fails below.
    for (auto& r : records) unplace(*r);
    crowd.reset();
    query.reset();
    mesh = cache.get(groundBoxes, obstacleBoxes, settings);
    if (!mesh) return false;
    query.reset(dtAllocNavMeshQuery());
    // The number is the size of the query's node pool, which limits how far one search can spread.
    if (!query || dtStatusFailed(query->init(mesh.get(), 2048))) {
      Debug::LogWarning("navigation: the path query could not start");
      query.reset();
      mesh.reset();
      return false;
    }
    warnedNoMesh = false;
    return startCrowd();
  }

  bool startCrowd() {
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, std::max(0.1f, settings.maxAgentRadius), mesh.get())) {
      Debug::LogWarning("navigation: the crowd could not start");
      crowd.reset();
      return false;
    }
    // From cheap to thorough velocity sampling.
    const unsigned char divs[4] = {5, 5, 7, 7};
    const unsigned char rings[4] = {2, 2, 2, 3};
    const unsigned char depth[4] = {1, 2, 3, 3};
    // Fills the four presets that avoidanceQuality selects by index in paramsOf.
    for (int i = 0; i < 4; ++i) {
      dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(i);
      p.velBias = 0.5f;
      p.adaptiveDivs = divs[i];
      p.adaptiveRings = rings[i];
      p.adaptiveDepth = depth[i];
      crowd->setObstacleAvoidanceParams(i, &p);
    }
    // Placing can itself grow the crowd and place everyone; the rest of this loop then finds the
    // agents already placed and skips them.
    for (auto& r : records) place(*r);
    return true;
  }

  // A crowd cannot be enlarged, so a new one of twice the size replaces it. Agents come back at
  // their objects' positions, and those still on their way get their destination handed over
  // again.
  void grow() {
    capacity *= 2;
    for (auto& r : records) unplace(*r);
    startCrowd();
  }

  dtCrowdAgentParams paramsOf(const NavMeshAgent& a) const {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.01f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    // With a radius of 0.5 and a neighbour range of 4, an agent looks 2 units around itself.
    p.collisionQueryRange = p.radius * std::max(1.0f, settings.neighbourRange);
    p.pathOptimizationRange = p.radius * 20.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(settings.avoidanceQuality, 0, 3));
    p.queryFilterType = 0;
    return p;
  }

  // The search value is half the side of a box around the point, not a radius, so a hit can lie
  // further away than that. The result is written only on success.
  bool nearest(const Vector3& p, float search, dtPolyRef& ref, Vector3& out) const {
    if (!query || !crowd) return false;
    const float ext[3] = {search, search, search};
    float pos[3];
    float hit[3];
    ToDt(p, pos);
    ref = 0;
    // Detour reports success even when the box holds no polygon; the reference then stays 0.
    if (dtStatusFailed(query->findNearestPoly(pos, ext, crowd->getFilter(0), &ref, hit)) || ref == 0)
      return false;
    out = FromDt(hit);
    return true;
  }

  Vector3 objectPosition(const AgentRecord& r) const {
    // The point on the mesh that belongs to the object's position; writePosition adds the offset
    // back.
    return r.agent->transform()->position() - Vector3(0.0f, r.agent->baseOffset, 0.0f);
  }

  // Puts an agent into the crowd at the mesh point nearest to its object, and the object there.
  void place(AgentRecord& r) {
    if (r.idx >= 0 || !crowd) return;
    dtPolyRef ref = 0;
    Vector3 at;
    if (!nearest(objectPosition(r), std::max(0.1f, settings.placementSearch), ref, at)) {
      if (!r.warnedPlacement) {
        r.warnedPlacement = true;
        Debug::LogWarning("navigation: agent '" + r.agent->gameObject()->name() +
                          "' is too far from the navigation mesh to be placed");
      }
      return;
    }
    r.applied = paramsOf(*r.agent);
    r.applied.userData = &r;
    float pos[3];
    ToDt(at, pos);
    int idx = crowd->addAgent(pos, &r.applied);
    if (idx < 0) {
      grow();  // places every agent again, this one included
      return;
    }
    r.idx = idx;
    // Both ends of the interpolation are set to the same point, so that the object does not slide
    // in from an earlier place.
    r.prev = r.cur = FromDt(crowd->getAgent(idx)->npos);
    r.stopped = r.agent->isStopped;
    r.approaching = false;
    r.warnedPlacement = false;
    writePosition(r, r.cur);
    // A new slot knows no target, so a destination not yet reached has to be given to the crowd
    // again.
    if (r.agent->hasDestination_ && !r.arrived) r.targetDirty = true;
  }

  // Destination and arrival stay in the record; only the crowd slot is given up. A slot index of 0
  // or more therefore implies a living crowd.
  void unplace(AgentRecord& r) {
    if (r.idx >= 0 && crowd) crowd->removeAgent(r.idx);
    r.idx = -1;
  }

  // --- commands ---------------------------------------------------------------------------------------

  void handTarget(AgentRecord& r) {
    r.targetDirty = false;
    r.arrived = false;
    setApproaching(r, false);
    r.failed = false;
    const Vector3 wanted = r.agent->destination_;
    if (!nearest(wanted, std::max(0.1f, settings.placementSearch), r.targetRef, r.target)) {
      r.failed = true;
      Debug::LogWarning("navigation: the destination of '" + r.agent->gameObject()->name() +
                        "' is too far from the navigation mesh");
      return;
    }
    // The target has been stored by now, so walkOn can request the path later without another
    // search.
    if (r.stopped) return;  // kept for when the agent walks on
    float pos[3];
    ToDt(r.target, pos);
    crowd->requestMoveTarget(r.idx, r.targetRef, pos);
  }

  // Stops the agent without forgetting the destination: the target stays in the record for walkOn.
  void halt(AgentRecord& r) {
    crowd->resetMoveTarget(r.idx);
    dtCrowdAgent* ag = editable(r);
    // Halt where the object is seen to stand, not where the next steer would have put it.
    const Vector3 shown = r.placedOnce ? r.written - Vector3(0.0f, r.agent->baseOffset, 0.0f) : r.cur;
    ToDt(shown, ag->npos);
    // The actual, desired and adjusted velocities are all cleared, so that the agent does not
    // coast.
    for (float* v : {ag->vel, ag->dvel, ag->nvel}) v[0] = v[1] = v[2] = 0.0f;
    r.prev = r.cur = shown;
    setApproaching(r, false);
  }

  void walkOn(AgentRecord& r) {
    if (!r.agent->hasDestination_ || r.arrived || r.failed) return;
    if (r.targetDirty) return;  // handed over below
    float pos[3];
    ToDt(r.target, pos);
    crowd->requestMoveTarget(r.idx, r.targetRef, pos);
  }

  void arrive(AgentRecord& r, float distance) {
    crowd->resetMoveTarget(r.idx);
    dtCrowdAgent* ag = editable(r);
    for (float* v : {ag->vel, ag->dvel, ag->nvel}) v[0] = v[1] = v[2] = 0.0f;
    r.arrived = true;
    setApproaching(r, false);
    // Keeps the real distance, so an agent with a stopping distance of 2 reports about 2 after
    // arriving, not 0.
    r.remaining = distance;
    r.prev = r.cur;  // an arrived agent is shown on its spot at once
  }

  // Everything that changed since the last frame: code moves, parameters, stop and resume, targets.
  void prepare(AgentRecord& r) {
    if (r.idx < 0) place(r);
    if (r.idx < 0) return;
    NavMeshAgent& a = *r.agent;
    // Compared with the position read back after the last write, so the system's own movement is
    // not taken for a move by code.
    if (r.placedOnce && glm::length(a.transform()->position() - r.written) > kMovedByCode) {
      teleport(r, objectPosition(r));
      if (r.idx < 0) return;
    }
    dtCrowdAgentParams p = paramsOf(a);
    p.userData = &r;
    // Keeps the flags in use; the fresh ones from paramsOf would switch separation back on during
    // the last stretch.
    p.updateFlags = r.applied.updateFlags;
    if (p.radius != r.applied.radius || p.height != r.applied.height || p.maxSpeed != r.applied.maxSpeed ||
        p.maxAcceleration != r.applied.maxAcceleration ||
        p.obstacleAvoidanceType != r.applied.obstacleAvoidanceType ||
        p.collisionQueryRange != r.applied.collisionQueryRange) {
      r.applied = p;
      crowd->updateAgentParameters(r.idx, &r.applied);
    }
    // Stopping is settled before the target, so that a destination given to a stopped agent is
    // stored and not walked to.
    if (a.isStopped != r.stopped) {
      r.stopped = a.isStopped;
      if (r.stopped) {
        halt(r);
      } else {
        walkOn(r);
      }
    }
    if (r.targetDirty) handTarget(r);
  }

  // Gives up the slot and places the agent again from the new position. If no mesh is near, the
  // object still stays at that position and the result is false; later frames keep trying to place
  // it.
  bool teleport(AgentRecord& r, const Vector3& position) {
    unplace(r);
    r.agent->transform()->setPosition(position + Vector3(0.0f, r.agent->baseOffset, 0.0f));
    r.placedOnce = false;
    place(r);
    return r.idx >= 0;
  }

  // --- steering ---------------------------------------------------------------------------------------

  // Measures the way left and takes over the last stretch so that the agent stops on its point.
  void afterSteer(AgentRecord& r, float interval) {
    const dtCrowdAgent* ag = crowdAgent(r);
    if (ag == nullptr) return;
    // Taken for each placed agent, since neighbours can push one that has nowhere to go.
    r.cur = FromDt(ag->npos);
    NavMeshAgent& a = *r.agent;
    if (!a.hasDestination_ || r.arrived || r.failed || r.stopped || r.targetDirty) return;
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      r.failed = true;
      return;
    }
    const float stop = std::max(0.0f, a.stoppingDistance);
    const float speed = std::max(0.0f, a.speed);
    const float d = FlatDistance(r.cur, r.target);
    // Comes before the check for a valid path: an agent steered by velocity has another target
    // state and would be skipped there, and its velocity would not be renewed.
    if (r.approaching) {
      r.remaining = d;
      approach(r, d, stop, speed, interval);
      return;
    }
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    float along = 0.0f;
    Vector3 p = r.cur;
    // Detour lists only the next few corners. If the end of the path is not among them, the
    // straight line from the last one is added, so the sum can be too short on a winding path.
    // Corners 3 and 4 units apart with 5 more to the target give 12.
    for (int i = 0; i < ag->ncorners; ++i) {
      const Vector3 c = FromDt(&ag->cornerVerts[i * 3]);
      along += FlatDistance(p, c);
      p = c;
    }
    // The only corner left is the end of the path, so the way to it is straight.
    const bool direct = ag->ncorners == 1 && (ag->cornerFlags[0] & DT_STRAIGHTPATH_END) != 0;
    if (ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
      along += FlatDistance(p, r.target);
    }
    r.remaining = direct ? d : along;
    if (!direct && ag->ncorners > 0) return;
    // Detour slows agents on their last two radii; brake by our own rule before that starts.
    const float accel = std::max(0.01f, a.acceleration);
    // The distance needed to stop, v² / 2a: a speed of 3.5 and an acceleration of 8 need 0.77
    // units.
    const float brake = a.autoBraking ? speed * speed / (2.0f * accel) : 0.0f;
    // The two extra steers of travel keep the takeover from coming late. With the default agent at
    // 30 steers per second: the larger of 1.0 and 0.77, plus 0.23, so it begins 1.23 units before
    // the stopping point.
    if (d - stop <= std::max(2.0f * std::max(0.01f, a.radius), brake) + 2.0f * speed * interval) {
      setApproaching(r, true);
      approach(r, d, stop, speed, interval);
    }
  }

  // On its last stretch an agent no longer keeps its distance from neighbours (that would hold it off
  // its point when others stand around it); avoidance still keeps it from walking into them.
  void setApproaching(AgentRecord& r, bool on) {
    if (r.approaching == on) return;
    r.approaching = on;
    // An agent without a slot needs no update; place gives it fresh parameters with separation on.
    if (r.idx < 0) return;
    if (on) {
      r.applied.updateFlags &= static_cast<unsigned char>(~DT_CROWD_SEPARATION);
    } else {
      r.applied.updateFlags |= DT_CROWD_SEPARATION;
    }
    crowd->updateAgentParameters(r.idx, &r.applied);
  }

  void approach(AgentRecord& r, float d, float stop, float speed, float interval) {
    const float left = d - stop;
    if (left <= kArrived) {
      arrive(r, d);
      return;
    }
    // Limits the speed so that one steer does not pass the point. With 0.05 units left at 30
    // steers per second this allows 1.5; braking with an acceleration of 8 lowers it to 0.89.
    float wanted = std::min(speed, left / std::max(interval, 1e-4f));
    if (r.agent->autoBraking)
      wanted = std::min(wanted, std::sqrt(2.0f * std::max(0.01f, r.agent->acceleration) * left));
    Vector3 dir = r.target - r.cur;
    dir.y = 0.0f;
    const float len = glm::length(dir);
    // Guards the division by the length below.
    if (len < 1e-6f) {
      arrive(r, d);
      return;
    }
    float vel[3];
    ToDt(dir / len * wanted, vel);
    // Holds for the next steer only in effect: afterSteer works out a new velocity after each one
    // as the distance shrinks.
    crowd->requestMoveVelocity(r.idx, vel);
  }

  void steer(float interval) {
    // Saved before the crowd moves, so that prev and cur are the two ends of the latest steer.
    for (auto& r : records) r->prev = r->cur;
    crowd->update(interval, nullptr);
    ++steers;
    for (auto& r : records) afterSteer(*r, interval);
  }

  void writePosition(AgentRecord& r, const Vector3& onMesh) {
    const Vector3 p = onMesh + Vector3(0.0f, r.agent->baseOffset, 0.0f);
    Transform* t = r.agent->transform();
    // An agent standing still does not touch its transform.
    if (!r.placedOnce || p != r.written) t->setPosition(p);
    // Read back instead of copied, because the transform may return slightly different numbers,
    // which prepare would otherwise see as a move by code.
    r.written = t->position();
    r.placedOnce = true;
  }

  void turn(AgentRecord& r, float dt) {
    NavMeshAgent& a = *r.agent;
    const dtCrowdAgent* ag = crowdAgent(r);
    if (!a.updateRotation || ag == nullptr || r.stopped) return;
    const Vector3 v(ag->vel[0], 0.0f, ag->vel[2]);
    // At a crawl the direction is mostly noise, and at zero there is none to face.
    if (glm::length(v) < 0.05f) return;
    Transform* t = a.transform();
    const Quaternion from = t->rotation();
    const Quaternion to = math::LookRotation(v);
    const float angle = math::Angle(from, to);
    const float step = std::max(0.0f, a.angularSpeed) * dt;
    // Turns by at most this frame's share: 120 degrees per second over 0.02 seconds is 2.4
    // degrees, or 2.4 / 90 of the way for a right angle. An angle of 0 takes the first branch, so
    // nothing is divided by it.
    t->setRotation(angle <= step ? to : glm::slerp(from, to, step / angle));
  }

  void frame(float dt) {
    if (stale) build();
    if (!crowd) {
      // Said once, and again only after a mesh has been built and lost.
      if (!records.empty() && !warnedNoMesh) {
        warnedNoMesh = true;
        Debug::LogWarning("navigation: agents are waiting for a navigation mesh (add a NavMeshGround)");
      }
      return;
    }
    // Index loop: placing an agent may grow the crowd, which places every agent again.
    for (std::size_t i = 0; i < records.size(); ++i) prepare(*records[i]);
    const float rate = settings.crowdRate;
    const float interval = rate > 0.0f ? 1.0f / rate : dt;
    float alpha = 1.0f;
    if (rate > 0.0f) {
      accumulator += dt;
      int count = 0;
      // A frame of 0.05 seconds with an interval of 0.033 steers once and leaves 0.017, so alpha
      // is 0.5 and the object is drawn halfway along the last steer. Positions therefore lag the
      // crowd by up to one interval.
      while (accumulator >= interval && count < kMaxSteersPerFrame) {
        steer(interval);
        accumulator -= interval;
        ++count;
      }
      // Time beyond the steer limit is dropped here, which also keeps alpha from exceeding 1.
      accumulator = std::min(accumulator, interval);
      alpha = accumulator / interval;
    } else {
      steer(dt);
    }
    for (auto& r : records) {
      if (r->idx < 0) continue;
      writePosition(*r, r->prev + (r->cur - r->prev) * alpha);
      turn(*r, dt);
    }
  }
};

// --- the public face ---------------------------------------------------------------------------------

NavigationSystem::NavigationSystem(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::onAfterUpdate(float dt) {
  if (dt <= 0.0f) return;  // frozen game time moves nothing
  impl_->frame(dt);
}

void NavigationSystem::onSceneLoaded() {
  impl_->build();
}

bool NavigationSystem::build() {
  return impl_->build();
}

bool NavigationSystem::hasMesh() const {
  return impl_->mesh != nullptr;
}

NavMeshBuildSettings& NavigationSystem::settings() {
  return impl_->settings;
}

bool NavigationSystem::samplePosition(const Vector3& position, float maxDistance, Vector3& onMesh) const {
  // Lets a caller sample right after enabling a ground, without waiting for a frame.
  if (impl_->stale) impl_->build();
  dtPolyRef ref = 0;
  Vector3 found;
  if (!impl_->nearest(position, std::max(0.0f, maxDistance), ref, found)) return false;
  // The search box reaches further at its corners: a distance of 1 could find a point up to 1.73
  // away.
  if (glm::length(found - position) > maxDistance) return false;
  onMesh = found;
  return true;
}

// Counts registered agents, including those not placed on the mesh.
std::size_t NavigationSystem::agentCount() const {
  return impl_->records.size();
}
std::uint64_t NavigationSystem::steerCount() const {
  return impl_->steers;
}

void NavigationSystem::add(NavMeshGround& ground) {
  impl_->grounds.push_back(&ground);
  // Several changes before the next frame cost a single build.
  impl_->stale = true;
}

void NavigationSystem::remove(NavMeshGround& ground) {
  auto& g = impl_->grounds;
  g.erase(std::remove(g.begin(), g.end(), &ground), g.end());
  impl_->stale = true;
}

void NavigationSystem::add(NavMeshObstacle& obstacle) {
  impl_->obstacles.push_back(&obstacle);
  impl_->stale = true;
}

void NavigationSystem::remove(NavMeshObstacle& obstacle) {
  auto& o = impl_->obstacles;
  o.erase(std::remove(o.begin(), o.end(), &obstacle), o.end());
  impl_->stale = true;
}

void NavigationSystem::add(NavMeshAgent& agent) {
  // One record per agent: adding it twice changes nothing.
  if (impl_->find(agent) != nullptr) return;
  auto r = std::make_unique<AgentRecord>();
  r->agent = &agent;
  r->index = impl_->records.size();
  impl_->byAgent[&agent] = r.get();
  impl_->records.push_back(std::move(r));
  // Placed at the next frame, once the scene has set it where it belongs.
}

void NavigationSystem::remove(NavMeshAgent& agent) {
  AgentRecord* r = impl_->find(agent);
  if (r == nullptr) return;
  impl_->unplace(*r);
  impl_->byAgent.erase(&agent);
  auto& records = impl_->records;
  // Copied out first, because the record is destroyed when its place is overwritten. The last
  // record fills the gap: removing A from A, B, C leaves C, B, and C's index becomes 0.
  const std::size_t index = r->index;
  if (index + 1 != records.size()) {
    records[index] = std::move(records.back());
    records[index]->index = index;
  }
  records.pop_back();
}

void NavigationSystem::setDestination(NavMeshAgent& agent, const Vector3& target) {
  AgentRecord* r = impl_->find(agent);
  if (r == nullptr) return;
  // Behaviours send the same destination every frame: only a new one plans a new path, and reaching
  // the old one again needs no path unless the agent was pushed off it.
  if (agent.hasDestination_ && !r->failed && glm::length(target - agent.destination_) < 1e-3f) {
    if (!r->arrived) return;
    // An agent with radius 0.5 and no stopping distance that was pushed 0.3 away stays arrived; at
    // 0.6 it plans a path back.
    const float slack = std::max(0.0f, agent.stoppingDistance) + std::max(0.01f, agent.radius);
    if (r->idx < 0 || FlatDistance(r->cur, r->target) <= slack) return;
  }
  agent.destination_ = target;
  agent.hasDestination_ = true;
  // The path is requested in the next frame's prepare, so several calls before it cost one
  // request.
  r->targetDirty = true;
  r->arrived = false;
  r->failed = false;
}

void NavigationSystem::resetPath(NavMeshAgent& agent) {
  AgentRecord* r = impl_->find(agent);
  if (r == nullptr) return;
  r->targetDirty = false;
  impl_->setApproaching(*r, false);
  r->remaining = 0.0f;
  // Unlike halt, this leaves the current velocity for the crowd to bring down.
  if (r->idx >= 0 && impl_->crowd) impl_->crowd->resetMoveTarget(r->idx);
}

// Acts at once and so needs a running crowd. An agent that had arrived still counts as arrived and
// does not walk back.
bool NavigationSystem::warp(NavMeshAgent& agent, const Vector3& position) {
  AgentRecord* r = impl_->find(agent);
  if (r == nullptr || !impl_->crowd) return false;
  const bool placed = impl_->teleport(*r, position);
  if (placed && agent.hasDestination_ && !r->arrived) r->targetDirty = true;
  return placed;
}

bool NavigationSystem::hasPath(const NavMeshAgent& agent) const {
  const AgentRecord* r = impl_->find(agent);
  if (r == nullptr || !agent.hasDestination_ || r->arrived || r->failed) return false;
  return !pathPending(agent);
}

bool NavigationSystem::pathPending(const NavMeshAgent& agent) const {
  const AgentRecord* r = impl_->find(agent);
  if (r == nullptr || !agent.hasDestination_ || r->arrived || r->failed) return false;
  // Unplaced agents and destinations not handed over yet count as pending, because the crowd has
  // not been asked.
  if (r->idx < 0) return true;
  if (r->targetDirty) return true;
  // Neither of these waits for a path: a stopped agent has no target in the crowd, and one on its
  // last stretch is steered by velocity.
  if (r->stopped || r->approaching) return false;
  return Pending(impl_->crowdAgent(*r)->targetState);
}

bool NavigationSystem::isOnNavMesh(const NavMeshAgent& agent) const {
  const AgentRecord* r = impl_->find(agent);
  const dtCrowdAgent* ag = r ? impl_->crowdAgent(*r) : nullptr;
  return ag != nullptr && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

float NavigationSystem::remainingDistance(const NavMeshAgent& agent) const {
  const AgentRecord* r = impl_->find(agent);
  if (r == nullptr || !agent.hasDestination_) return 0.0f;
  // No new measure is taken in these states, so the last one is returned.
  if (r->arrived || r->stopped) return r->remaining;
  if (pathPending(agent))
    return FlatDistance(r->idx >= 0 ? r->cur : agent.transform()->position(), agent.destination_);
  return r->remaining;
}

Vector3 NavigationSystem::velocity(const NavMeshAgent& agent) const {
  const AgentRecord* r = impl_->find(agent);
  const dtCrowdAgent* ag = r ? impl_->crowdAgent(*r) : nullptr;
  return ag ? FromDt(ag->vel) : Vector3(0.0f);
}

ColliderShape NavigationSystem::BoxOf(const Component& component, const Vector3& size,
                                      const Vector3& center) {
  // A size of exactly zero asks for the collider's box; without a collider the result is a box
  // with no extent.
  if (size == Vector3(0.0f)) {
    if (auto* box = component.GetComponent<BoxCollider>()) return box->worldShape();
  }
  const Transform* t = component.transform();
  const Vector3 scale = t->lossyScale();
  ColliderShape shape;
  shape.type = ColliderShape::Type::Box;
  shape.rotation = t->rotation();
  // The offset is scaled before it is turned, as for a child of the object: 1 unit at scale 3 lies
  // 3 units away.
  shape.center = t->position() + shape.rotation * (scale * center);
  // Mirrored objects have negative scales, and half extents must stay positive: size 2 at scale -3
  // gives 3.
  shape.halfExtents = glm::abs(size) * glm::abs(scale) * 0.5f;
  return shape;
}

}  // namespace rp
