/*
 * Runs agents on a flat field in a small test world and checks where they go, how fast, and what
 * stops them. A test usually lays the field, adds agents, sets destinations and then steps frames,
 * because movement happens only as the world advances. Arrival is read as having neither a path
 * nor a pending one. The expected times and distances follow from the speed and the acceleration
 * of 20 given to the agents, with margins for starting and braking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshGround.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

constexpr float kGround = -0.8f;

// Distance on the ground plane. Height is left out so that a small offset in y does not count as
// being off target.
float Flat(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// The test framework makes a new fixture for each test, so each one starts with its own world and
// no objects from the last.
class NavigationTest : public ::testing::Test {
 protected:
  // The level's field: x −15…35, z 7…35, walkable top at y −0.8.
  static GameObject* Field() {
    GameObject* field = GameObject::Create("field");
    // The box is centred, so x is 10 ± 25 and z is 21 ± 14. Its half height of 0.5 is taken off
    // the centre so that the top comes out at kGround.
    field->transform()->setPosition({10, kGround - 0.5f, 21});
    field->AddComponent<BoxCollider>()->size = {50, 1, 28};
    field->AddComponent<NavMeshGround>();
    return field;
  }
  static NavMeshAgent* Agent(const std::string& name, const Vector3& at, float speed = 4.0f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = speed;
    agent->acceleration = 20.0f;
    return agent;
  }
  // Runs frames until `done` holds or `limit` seconds of game time pass; returns the time taken.
  template <class F>
  float runUntil(F&& done, float limit) {
    // The condition is asked before the first frame too, so a lambda that samples positions also
    // sees the start. A result below the limit proves that the condition held; one at or above it
    // usually means time ran out.
    float t = 0.0f;
    while (t < limit && !done()) {
      world.frames(1);
      t += test::TestWorld::kFrame;
    }
    return t;
  }

  test::TestWorld world;
};

TEST_F(NavigationTest, AnAgentWalksToItsDestinationAtItsSpeedAndStopsOnIt) {
  Field();
  NavMeshAgent* agent = Agent("enemy", {30, kGround, 20});
  const Vector3 castle(-10, kGround, 20);
  agent->SetDestination(castle);
  world.frames(1);
  EXPECT_TRUE(agent->hasPath() || agent->pathPending());

  float fastest = 0.0f;
  // Starts at the current position, so the first sample measures a step of zero instead of a jump.
  Vector3 last = agent->transform()->position();
  const float t = runUntil(
      [&] {
        const Vector3 now = agent->transform()->position();
        fastest = std::max(fastest, Flat(now, last) / test::TestWorld::kFrame);
        last = now;
        // Both are asked because an agent whose path is still being worked out has not arrived.
        return !agent->hasPath() && !agent->pathPending();
      },
      20.0f);
  // 40 units at 4 u/s, plus a tenth of a second each to speed up and to brake at 20 u/s².
  EXPECT_GT(t, 10.0f);
  EXPECT_LT(t, 10.5f);
  // Two percent of slack for measuring speed from the difference of two positions.
  EXPECT_LT(fastest, 4.0f * 1.02f);
  EXPECT_LT(Flat(agent->transform()->position(), castle), 0.05f);
  EXPECT_NEAR(agent->transform()->position().y, kGround, 0.005f);
  EXPECT_LT(agent->remainingDistance(), 0.05f);
  EXPECT_LT(glm::length(agent->velocity()), 0.01f);
  // It faces where it walked: toward −x.
  EXPECT_LT(agent->transform()->forward().x, -0.99f);
  world.frames(30);
  EXPECT_LT(Flat(agent->transform()->position(), castle), 0.05f) << "and stays there";
}

TEST_F(NavigationTest, AStoppedAgentHaltsInPlaceKeepsItsPathAndWalksOnWhenResumed) {
  Field();
  NavMeshAgent* agent = Agent("enemy", {30, kGround, 20});
  const Vector3 castle(-10, kGround, 20);
  agent->SetDestination(castle);
  world.advance(2.0);
  agent->isStopped = true;
  // The stop is given one frame to take hold before the resting position is noted.
  world.frames(1);
  const Vector3 held = agent->transform()->position();
  // Speeding up costs a tenth of a second, so two seconds cover about 1.9 × 4 = 7.6 units, from x
  // 30 to about 22.4.
  EXPECT_LT(held.x, 23.0f);
  world.advance(1.5);
  EXPECT_LT(glm::length(agent->transform()->position() - held), 1e-3f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
  EXPECT_NEAR(agent->remainingDistance(), Flat(held, castle), 0.5f);

  agent->isStopped = false;
  const float t = runUntil([&] { return !agent->hasPath() && !agent->pathPending(); }, 20.0f);
  // The pause must not cost the path: from about 22.4 to -10 is 32.4 units, or 8.1 seconds at full
  // speed, plus a little for the ramps.
  EXPECT_NEAR(t, Flat(held, castle) / 4.0f, 0.5f);
  EXPECT_LT(Flat(agent->transform()->position(), castle), 0.05f);
}

TEST_F(NavigationTest, AgentsStopAtTheirStoppingDistance) {
  Field();
  NavMeshAgent* agent = Agent("boss", {20, kGround, 20});
  agent->stoppingDistance = 2.5f;
  agent->SetDestination({0, kGround, 20});
  runUntil([&] { return !agent->hasPath() && !agent->pathPending(); }, 10.0f);
  // It comes from the +x side toward x 0, so halting 2.5 short leaves it at x 2.5.
  EXPECT_NEAR(agent->transform()->position().x, 2.5f, 0.05f);
}

TEST_F(NavigationTest, TwentyAgentsCrossingNeverPassThroughEachOther) {
  Field();
  std::vector<NavMeshAgent*> agents;
  std::vector<Vector3> goals;
  for (int i = 0; i < 10; ++i) {
    // Starts run from z 11 to 29 in steps of 2, and the goals from 28 down to 10, so both stay on
    // the field.
    const float z = 11.0f + 2.0f * static_cast<float>(i);
    agents.push_back(Agent("left" + std::to_string(i), {-5, kGround, z}, 3.0f));
    goals.emplace_back(25, kGround, 39.0f - z);  // mirrored: every path crosses the others
    agents.push_back(Agent("right" + std::to_string(i), {25, kGround, z}, 3.0f));
    goals.emplace_back(-5, kGround, 39.0f - z);
  }
  // Destinations are set once everybody exists, so both sides set off together and meet in the
  // middle.
  for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(goals[i]);
  float closest = 1e9f;
  const float t = runUntil(
      [&] {
        for (std::size_t i = 0; i < agents.size(); ++i) {
          // Starting at i + 1 visits each pair once and never compares an agent with itself: 190
          // pairs for twenty agents.
          for (std::size_t j = i + 1; j < agents.size(); ++j) {
            closest = std::min(closest,
                               Flat(agents[i]->transform()->position(), agents[j]->transform()->position()));
          }
        }
        return std::all_of(agents.begin(), agents.end(),
                           [](NavMeshAgent* a) { return !a->hasPath() && !a->pathPending(); });
      },
      40.0f);
  EXPECT_LT(t, 40.0f) << "everyone arrives";
  // Radius 0.5 each: centres are 1.0 apart when they touch.
  EXPECT_GT(closest, 0.9f);
  for (std::size_t i = 0; i < agents.size(); ++i) {
    EXPECT_LT(Flat(agents[i]->transform()->position(), goals[i]), 0.05f) << agents[i]->gameObject()->name();
  }
}

TEST_F(NavigationTest, NothingWalksWhileTimeIsFrozen) {
  Field();
  NavMeshAgent* agent = Agent("enemy", {30, kGround, 20});
  agent->SetDestination({-10, kGround, 20});
  world.advance(0.5);
  const Vector3 before = agent->transform()->position();
  Time::setTimeScale(0.0f);
  world.frames(120);
  // Exact equality on purpose: with no game time passing, not even a rounding step may move it.
  EXPECT_EQ(agent->transform()->position(), before);
  Time::setTimeScale(2.0f);
  world.frames(30);  // half a second of real time is a second of game time
  // One second at 4 units per second. Starting again from rest would lose about 0.4 units and miss
  // the margin of 0.2, so the agent must keep its speed through the freeze.
  EXPECT_NEAR(before.x - agent->transform()->position().x, 4.0f, 0.2f);
}

TEST_F(NavigationTest, AnAgentSpawnedOffTheMeshSnapsToItsNearestPoint) {
  Field();
  NavMeshAgent* agent = Agent("enemy", {37, 2.0f, 20});  // beyond the field's +x end, in the air
  world.frames(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  const Vector3 p = agent->transform()->position();
  // The edge is at 35 and the radius is 0.5, which leaves 34.5; the rest of the margin is for the
  // cell.
  EXPECT_GT(p.x, 34.2f) << "the mesh keeps an agent radius (and a cell) from the edge";
  EXPECT_LT(p.x, 35.0f);
  EXPECT_NEAR(p.z, 20.0f, 0.05f);
  EXPECT_NEAR(p.y, kGround, 0.005f);
}

TEST_F(NavigationTest, ObstaclesAreCarvedOutAndWalkedAround) {
  Field();
  GameObject* tower = GameObject::Create("tower");
  tower->transform()->setPosition({10, 0, 20});
  auto* block = tower->AddComponent<NavMeshObstacle>();
  block->size = {2, 4, 16};  // z 12…28
  NavMeshAgent* agent = Agent("enemy", {20, kGround, 20});
  agent->SetDestination({0, kGround, 20});
  world.frames(2);
  // Straight across is 20. Round the corners at x 11 and 9, z 12, it is about 12.04 + 2 + 12.04 =
  // 26.1, before any room for the agent's radius.
  EXPECT_GT(agent->remainingDistance(), 25.0f) << "the straight line is blocked";
  runUntil(
      [&] {
        // Checked inside the condition so that each frame of the walk is covered, not just its
        // end.
        const Vector3 p = agent->transform()->position();
        EXPECT_FALSE(std::abs(p.x - 10.0f) < 1.0f && std::abs(p.z - 20.0f) < 8.0f)
            << "inside the tower at " << p.x;
        return !agent->hasPath() && !agent->pathPending();
      },
      20.0f);
  EXPECT_LT(Flat(agent->transform()->position(), {0, kGround, 20}), 0.05f);
  Vector3 onMesh;
  // The tower's middle is 1 unit from its nearest side, so a search of 0.5 finds no mesh; x 5 lies
  // 4 units clear of it.
  EXPECT_FALSE(NavMesh::SamplePosition({10, kGround, 20}, onMesh, 0.5f));
  EXPECT_TRUE(NavMesh::SamplePosition({5, kGround, 20}, onMesh, 0.5f));
}

TEST_F(NavigationTest, TheMeshIsBuiltWhenTheSceneLoads) {
  world.engine().scenes().add(1, "game", [] {
    Field();
    Agent("enemy", {0, kGround, 20})->gameObject();
  });
  world.engine().scenes().loadNow(1);
  // Asked before any frame has run, so the mesh must come from loading the scene and not from the
  // first update.
  EXPECT_TRUE(NavMesh::exists());
  world.frames(1);
  EXPECT_TRUE(FindObjectOfType<NavMeshAgent>()->isOnNavMesh());
}

TEST_F(NavigationTest, ADisabledAgentLeavesTheCrowdAndIgnoresDestinations) {
  Field();
  NavMeshAgent* agent = Agent("enemy", {20, kGround, 20});
  NavMeshAgent* other = Agent("other", {30, kGround, 20});
  world.frames(1);
  agent->setEnabled(false);
  test::LogCapture capture;
  EXPECT_FALSE(agent->SetDestination({0, kGround, 20}));
  EXPECT_TRUE(capture.contains("SetDestination"));
  // The other agent walks straight through where the disabled one stands.
  other->SetDestination({10, kGround, 20});
  // 20 units take 5 seconds plus the ramps. A detour or a shove around the disabled agent would
  // show in one of the two positions below.
  world.advance(6.0);
  EXPECT_LT(Flat(agent->transform()->position(), {20, kGround, 20}), 1e-5f);
  EXPECT_LT(Flat(other->transform()->position(), {10, kGround, 20}), 0.05f);

  agent->setEnabled(true);
  EXPECT_TRUE(agent->SetDestination({20, kGround, 10}));
  world.advance(3.0);
  EXPECT_LT(Flat(agent->transform()->position(), {20, kGround, 10}), 0.05f);
}

TEST_F(NavigationTest, AnObjectMovedByCodeWarpsItsAgent) {
  Field();
  NavMeshAgent* agent = Agent("enemy", {20, kGround, 20});
  agent->SetDestination({20, kGround, 30});
  world.advance(1.0);
  agent->transform()->setPosition({0, kGround, 30});
  world.advance(2.0);
  // Put down 20 units from its goal, it walks 8 in two seconds; the 0.6 allows for getting up to
  // speed again.
  EXPECT_LT(Flat(agent->transform()->position(), {20, kGround, 30}), 20.0f - 2.0f * 4.0f + 0.6f)
      << "it walked on from where it was put";
  // No new destination is given afterwards: the one set at the start has to outlast the warp.
  EXPECT_TRUE(agent->Warp({20, kGround, 29}));
  world.advance(1.0);
  EXPECT_LT(Flat(agent->transform()->position(), {20, kGround, 30}), 0.05f);
}

TEST_F(NavigationTest, HundredsOfAgentsAllFindAPlace) {
  Field();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 600; ++i) {
    // Rows of 48, one unit apart in x from -14 to 33, and two apart in z from 8 to 32. With a
    // radius of 0.5, neighbours in a row just touch, and the thirteenth row is half full.
    agents.push_back(
        Agent("a", {-14.0f + static_cast<float>(i % 48), kGround, 8.0f + static_cast<float>(i / 48) * 2.0f}));
  }
  world.frames(2);
  EXPECT_TRUE(std::all_of(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->isOnNavMesh(); }));
}

}  // namespace
}  // namespace rp
