/*
 * Plays the real game scene until a group of three is marching, fires the catapult ahead of it by
 * a simulated drag, and checks who died. The aim comes from the group's mean position and
 * velocity, so the group must be complete and moving before the shot. The kills are then compared
 * with the place where the ball was last seen.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/CatapultAim.h"
#include "app/HeadlessPlay.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/battle/Enemy.h"
#include "game/battle/QuestManager.h"
#include "game/catapult/CanonBall.h"
#include "game/catapult/Projectile3D.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"

namespace rp {
namespace {

// Leaves out the dead, which FindObjectsOfType can still return.
std::vector<Enemy*> LiveEnemies() {
  std::vector<Enemy*> out;
  for (Enemy* e : FindObjectsOfType<Enemy>())
    if (!e->isdead) out.push_back(e);
  return out;
}

// The first hints and the tutorial done, as for a returning player.
void ReturningPlayer() {
  PlayerPrefs::SetInt(keys::kMenuTutorial, 1);
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  PlayerPrefs::SetInt(keys::kCanonTutorialUI, 1);
}

TEST(CatapultScenarioTest, AShotLedOntoAMarchingGroupKillsTheGroupAndNothingFarFromTheBlast) {
  test::TestWorld world;
  ReturningPlayer();
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  ASSERT_TRUE(MenuUI::IsGame);
  ASSERT_TRUE(CatapultAim::Ready()) << "the marker is shown and the catapult loaded when play starts";

  // The first group walks in from the far end.
  while (play.playTime() < 20.0 && LiveEnemies().size() < 3) play.step();
  // Gives the newcomers time to get up to walking speed, as the lead is worked out from their
  // velocity.
  world.advance(2.5);
  // Enemies of one group share a parent transform. The map is ordered by pointer, so begin() is
  // simply one of the groups, and the size check below makes sure it is a full one.
  std::map<Transform*, std::vector<Enemy*>> groups;
  for (Enemy* e : LiveEnemies()) groups[e->transform()->parent()].push_back(e);
  ASSERT_FALSE(groups.empty());
  const std::vector<Enemy*> group = groups.begin()->second;
  ASSERT_EQ(group.size(), 3u);
  Vector3 centre(0.0f), velocity(0.0f);
  for (Enemy* e : group) {
    // Dividing by 3 gives the mean only because the size was asserted above.
    centre += e->transform()->position() / 3.0f;
    velocity += e->_agent->velocity() / 3.0f;
  }
  ASSERT_GT(glm::length(velocity), 1.0f) << "the group is on the march";

  const Vector3 aim = CatapultAim::Lead(centre, velocity);
  ASSERT_TRUE(CatapultAim::DragTo(world.engine(), aim, true));
  EXPECT_FALSE(Projectile3D::Instance->isCanonReady) << "fired";
  Vector3 blastAt(0.0f);
  // At most 300 steps, so a ball that never bursts fails the check below instead of hanging. The
  // last position recorded serves as the centre of the blast.
  for (int i = 0; i < 300 && !Projectile3D::Instance->isCircle; ++i) {
    play.step();
    for (CanonBall* ball : FindObjectsOfType<CanonBall>()) blastAt = ball->transform()->position();
  }
  ASSERT_TRUE(Projectile3D::Instance->isCircle) << "the ball burst";

  for (Enemy* e : group) EXPECT_TRUE(e->isdead) << "a footman inside the blast";
  EXPECT_GE(QuestManager::Instance->countEnemyUnit, 3) << "the kills count for the level";
  // Whatever else was hurt stood within the blast (its capsule reaches into the sphere).
  const float reach = static_cast<float>(Projectile3D::Instance->blastRadius) + 1.0f;
  for (Enemy* e : FindObjectsOfType<Enemy>()) {
    const Vector3 p = e->transform()->position();
    // Measured on the ground plane; height is ignored. Only the dead are checked, so a survivor
    // near the blast is no failure.
    const float away = std::hypot(p.x - blastAt.x, p.z - blastAt.z);
    if (e->isdead) {
      EXPECT_LT(away, reach) << e->gameObject()->name();
    }
  }
}

}  // namespace
}  // namespace rp
