/*
 * Steps particle effects frame by frame and checks when particles appear, how they move and age,
 * and when they go. Most effects come from makeEffect, which sets quiet defaults, lets the test
 * change them and only then wakes the object. Bursts come out during a frame, so an effect can
 * still be posed between its creation and the first step. The collision tests hand the
 * ParticleWorld a small ray-against-sphere query in place of physics and note the messages both
 * sides receive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/particles/ParticleCollisionQuery.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using PS = ParticleSystem;

// An effect configured before it wakes, as a scene would author it.
PS* makeEffect(const std::string& name, const std::function<void(PS&)>& configure,
               Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  // Inactive during setup: waking is what starts a play-on-awake effect, and it must not happen
  // before configure has run.
  go->SetActive(false);
  auto* ps = go->AddComponent<PS>();
  // With no steady emission, no speed and a point shape, a test sees only the particles and motion
  // it asks for. The calls to configure come later and override these.
  ps->main.playOnAwake = true;
  ps->main.looping = false;
  ps->main.duration = 1.0f;
  ps->main.startLifetime = 1.0f;
  ps->main.startSpeed = 0.0f;
  ps->emission.rateOverTime = 0.0f;
  ps->shape.type = PS::ShapeType::Point;
  configure(*ps);
  go->SetActive(true);
  return ps;
}

TEST(ParticleSystemTest, BurstsComeAtTheirTimesAndParticlesDieAtTheEndOfTheirLives) {
  test::TestWorld world;
  PS* ps = makeEffect("blood", [](PS& p) { p.emission.bursts = {{0.0f, 20}, {0.5f, 5}}; });
  world.frames(1);
  // A burst at time 0 belongs to the first frame, not the one after it.
  EXPECT_EQ(ps->particleCount(), 20u);
  EXPECT_TRUE(ps->isPlaying());
  world.frames(30);  // 0.52 s
  EXPECT_EQ(ps->particleCount(), 25u);
  world.frames(33);  // 1.07 s: the first burst has died, the emission is over
  // The second burst left at about 0.5 s and lives for one second, so its five particles remain
  // until about 1.5 s.
  EXPECT_EQ(ps->particleCount(), 5u);
  EXPECT_FALSE(ps->isEmitting());
  // Playing outlasts emitting: the effect counts as playing until its last particle dies.
  EXPECT_TRUE(ps->isPlaying());
  world.advance(0.5);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystemTest, EmissionOverTimeAndTheParticleCap) {
  test::TestWorld world;
  PS* stream = makeEffect("fire", [](PS& p) {
    p.main.looping = true;
    p.main.startLifetime = 10.0f;
    p.emission.rateOverTime = 30.0f;
  });
  PS* capped = makeEffect("sparks", [](PS& p) {
    p.main.maxParticles = 30;
    p.main.startLifetime = 10.0f;
    p.emission.bursts = {{0.0f, 50}};
  });
  world.frames(120);  // two seconds, across a cycle boundary
  // 30 a second for two seconds. A life of 10 seconds means none has died yet, and the margin of
  // one is for the rounding of fractions between frames.
  EXPECT_NEAR(static_cast<double>(stream->particleCount()), 60.0, 1.0);
  // The burst of 50 is cut at the cap rather than refused.
  EXPECT_EQ(capped->particleCount(), 30u);
}

TEST(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
  test::TestWorld world;
  PS* ps = makeEffect("smoke", [](PS& p) {
    p.main.startLifetime = 2.0f;
    p.main.startSize = 2.0f;
    p.main.startColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
    p.emission.bursts = {{0.0f, 1}};
    p.sizeOverLifetime.enabled = true;
    p.sizeOverLifetime.size = FloatCurve::Linear(1.0f, 0.0f);
    p.colorOverLifetime.enabled = true;
    p.colorOverLifetime.color = ColorGradient{{0.0f, Color{1, 1, 1, 1}}, {1.0f, Color{1, 0, 0, 0}}};
  });
  world.frames(61);  // spawned on the first frame, one second old now
  // Stops the test if there is no particle, since the next line reads element 0.
  ASSERT_EQ(ps->particleCount(), 1u);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.age / p.lifetime, 0.5f, 0.01f);
  // The curve scales the starting size: at half of life it gives 0.5, and 0.5 × 2 = 1.
  EXPECT_NEAR(p.size, 1.0f, 0.02f);
  EXPECT_NEAR(p.color.r, 1.0f, 1e-4f);
  // Halfway from white to a transparent red: red stays at 1, while the other channels fall from 1
  // to 0.5.
  EXPECT_NEAR(p.color.g, 0.5f, 0.01f);
  EXPECT_NEAR(p.color.b, 0.5f, 0.01f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
}

struct SpaceCase {
  PS::SimulationSpace space;
  float expectedX;
};
class ParticleSpace : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(ParticleSpace, AMovingEmitterCarriesLocalParticlesAndLeavesWorldOnesBehind) {
  test::TestWorld world;
  PS* ps = makeEffect("trail", [](PS& p) {
    p.main.startLifetime = 5.0f;
    p.main.simulationSpace = GetParam().space;
    p.emission.bursts = {{0.0f, 1}};
  });
  world.frames(1);
  // Moved after the particle was born at the origin, so only a particle tied to the emitter can
  // follow.
  ps->transform()->setPosition(Vector3(5.0f, 0.0f, 0.0f));
  world.frames(1);
  ASSERT_EQ(ps->particleCount(), 1u);
  // Position reads as a world coordinate in both spaces, which is why the local particle shows 5
  // and not 0.
  EXPECT_NEAR(ps->particles()[0].position.x, GetParam().expectedX, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Spaces, ParticleSpace,
                         ::testing::Values(SpaceCase{PS::SimulationSpace::Local, 5.0f},
                                           SpaceCase{PS::SimulationSpace::World, 0.0f}),
                         [](const auto& p) {
                           // The names follow the order of the values above, so reordering those
                           // means changing this too.
                           return p.index == 0 ? std::string("Local") : std::string("World");
                         });

TEST(ParticleSystemTest, ShapesAimTheParticlesAlongTheEmitter) {
  test::TestWorld world;
  // A narrow cone on an emitter turned to face +x; a sphere shell of radius 2.
  PS* cone = makeEffect("cone", [](PS& p) {
    p.shape.type = PS::ShapeType::Cone;
    p.shape.radius = 0.0f;
    p.shape.angle = 20.0f;
    p.main.startSpeed = 10.0f;
    p.main.gravityModifier = 0.0f;
    p.emission.bursts = {{0.0f, 40}};
  });
  // A quarter turn about y takes the emitter's forward from +z to +x. It is set before the first
  // frame, so the burst already leaves in that direction.
  cone->transform()->setEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
  PS* sphere = makeEffect("sphere", [](PS& p) {
    p.shape.type = PS::ShapeType::Sphere;
    p.shape.radius = 2.0f;
    p.shape.emitFromShell = true;
    p.main.startSpeed = 1.0f;
    p.emission.bursts = {{0.0f, 40}};
  });
  sphere->transform()->setPosition(Vector3(0.0f, 10.0f, 0.0f));
  world.frames(1);
  ASSERT_EQ(cone->particleCount(), 40u);
  float widest = 0.0f;
  for (const Particle& p : cone->particles()) {
    // The angle between the flight direction and the cone's axis, which may not exceed the 20
    // degrees asked for beyond rounding.
    const float angle = std::acos(glm::dot(glm::normalize(p.velocity), Vector3(1, 0, 0))) * math::kRad2Deg;
    EXPECT_LE(angle, 20.01f);
    widest = std::max(widest, angle);
    EXPECT_NEAR(glm::length(p.velocity), 10.0f, 1e-3f);
  }
  EXPECT_GT(widest, 5.0f);  // spread, not a single line
  for (const Particle& p : sphere->particles()) {
    const Vector3 offset = p.position - Vector3(0.0f, 10.0f, 0.0f);
    // At speed 1 a single frame of travel would add about 0.017. The tight margin thus also holds
    // that a particle is not moved on the frame it is born.
    EXPECT_NEAR(glm::length(offset), 2.0f, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(offset), glm::normalize(p.velocity)), 0.999f);  // outwards
  }
}

TEST(ParticleSystemTest, GravityPullsDownInTheWorldEvenInLocalSpace) {
  test::TestWorld world;
  PS* ps = makeEffect("drops", [](PS& p) {
    p.main.gravityModifier = 1.0f;
    p.main.startLifetime = 5.0f;
    p.emission.bursts = {{0.0f, 1}};
  });
  ps->transform()->setEulerAngles(Vector3(0.0f, 0.0f, 90.0f));  // local down is not world down
  world.frames(61);
  ASSERT_EQ(ps->particleCount(), 1u);
  const Particle& p = ps->particles()[0];
  // Sixty steps after birth make one second of fall. Were gravity applied in the emitter's turned
  // space, the speed would show in x instead.
  EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
  EXPECT_NEAR(p.velocity.x, 0.0f, 1e-3f);
  // Half of 9.81 is a drop of about 4.9 units; the looser bound allows for stepping in frames.
  EXPECT_LT(p.position.y, -4.0f);
}

struct ClockCase {
  float timeScale;
  bool unscaled;
  float ageAfterHalfASecond;
};
class ParticleClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ParticleClock, ParticlesAgeOnGameTimeUnlessUnscaled) {
  test::TestWorld world;
  PS* ps = makeEffect("glow", [](PS& p) {
    p.main.startLifetime = 5.0f;
    p.main.useUnscaledTime = GetParam().unscaled;
    p.emission.bursts = {{0.0f, 1}};
  });
  world.frames(1);
  ps->Emit(1);  // exists even where the burst cannot come
  // Changed only after the particle exists, so its whole measured age passes under the scale being
  // tested.
  Time::setTimeScale(GetParam().timeScale);
  world.frames(30);
  ASSERT_GE(ps->particleCount(), 1u);
  // The last particle is the one from Emit; the one from the burst, if present, is older and
  // stands before it.
  const Particle& emitted = ps->particles().back();
  EXPECT_NEAR(emitted.age, GetParam().ageAfterHalfASecond, 1e-3f);
}

// Half a real second gives 0.5 at normal speed, 1.0 at double speed and 0 when frozen. The last
// case is frozen too but ignores the scale, so it ages by 0.5.
INSTANTIATE_TEST_SUITE_P(Clocks, ParticleClock,
                         ::testing::Values(ClockCase{1.0f, false, 0.5f}, ClockCase{2.0f, false, 1.0f},
                                           ClockCase{0.0f, false, 0.0f}, ClockCase{0.0f, true, 0.5f}),
                         [](const auto& p) { return std::to_string(p.index); });

TEST(ParticleSystemTest, StopEndsEmissionAndPlayStartsANewCycleWhileOldParticlesLive) {
  test::TestWorld world;
  PS* ps = makeEffect("death", [](PS& p) {
    p.main.playOnAwake = false;
    p.main.duration = 0.2f;
    p.main.startLifetime = 2.0f;
    p.emission.bursts = {{0.0f, 10}};
  });
  world.frames(5);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  world.frames(30);  // the emission is over, the particles live on
  EXPECT_FALSE(ps->isEmitting());
  ps->transform()->setPosition(Vector3(4, 0, 0));  // the shared effect moves to the next death
  ps->Play();
  world.frames(1);
  // Ten from the first cycle, which live for two seconds, and ten from the new one. A Play that
  // cleared the old particles would leave ten.
  EXPECT_EQ(ps->particleCount(), 20u);
  ps->Stop();
  // After Stop the effect no longer counts as playing even though its particles live on, unlike
  // one whose emission simply ran out.
  EXPECT_FALSE(ps->isPlaying());
  world.frames(1);
  EXPECT_EQ(ps->particleCount(), 20u);
  // The argument asks for the living particles to be removed as well, at once and without waiting
  // for a frame.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST(ParticleSystemTest, PlayReachesChildEffectsAndHidingClearsThem) {
  test::TestWorld world;
  PS* root = makeEffect("explosion", [](PS& p) {
    p.main.playOnAwake = false;
    p.emission.bursts = {{0.0f, 3}};
  });
  PS* child = makeEffect(
      "debris",
      [](PS& p) {
        p.main.playOnAwake = false;
        p.emission.bursts = {{0.0f, 4}};
      },
      root->transform());
  root->Play();
  world.frames(1);
  EXPECT_EQ(root->particleCount(), 3u);
  EXPECT_EQ(child->particleCount(), 4u);
  // Held by reference, so the count after hiding reads the current list and not an old copy.
  auto& systems = world.engine().system<ParticleWorld>().systems();
  // Exactly once: being reached through its parent must not register the child a second time.
  EXPECT_EQ(std::count(systems.begin(), systems.end(), child), 1);
  // Only the root is switched off; the child has to lose its particles and its place in the list
  // through its parent.
  root->gameObject()->SetActive(false);
  EXPECT_EQ(child->particleCount(), 0u);
  EXPECT_EQ(std::count(systems.begin(), systems.end(), child), 0);
}

TEST(ParticleSystemTest, ACopyOfATemplatePlaysOnAwakeAndTheTemplateNever) {
  test::TestWorld world;
  // Set up directly and not with makeEffect, which would wake the object; a template has to stay
  // asleep while its copies play.
  GameObject* tmpl = GameObject::CreateTemplate("hit effect");
  auto* ps = tmpl->AddComponent<PS>();
  ps->main.looping = false;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {{0.0f, 6}};
  GameObject* copy = Instantiate(tmpl, Vector3(1, 2, 3), math::Identity());
  world.frames(1);
  EXPECT_EQ(ps->particleCount(), 0u);
  auto* copied = copy->GetComponent<PS>();
  ASSERT_EQ(copied->particleCount(), 6u);
  // The shape is left at its default here, so particles may start up to about one unit from where
  // the copy was placed.
  EXPECT_NEAR(glm::length(copied->particles()[0].position - Vector3(1, 2, 3)), 0.0f, 1.01f);
}

// --- collisions through a stand-in for the physics side -------------------------------------------------

// Solid spheres on layers: enough physics to answer a segment cast.
class SphereField : public ParticleCollisionQuery {
 public:
  struct Ball {
    Vector3 center;
    float radius;
    GameObject* object;
  };
  std::vector<Ball> balls;
  int casts = 0;

  // Sweeps a sphere along the segment by growing each ball by the particle's radius and casting a
  // plain ray. From the origin to z 4 with radius 0.1, a ball of 0.5 at z 3 has a reach of 0.6: bq
  // is -3, c is 8.64, disc is 0.36, t is 2.4 and the fraction is 0.6.
  bool segmentCast(const Vector3& from, const Vector3& to, float radius, std::uint32_t layerMask, bool,
                   ParticleHit& hit) override {
    ++casts;
    const Vector3 d = to - from;
    const float len = glm::length(d);
    // A segment without length has no direction, and dividing by it would spoil everything below.
    if (len <= 0.0f) return false;
    const Vector3 dir = d / len;
    bool found = false;
    // Starts at the segment's length, so hits past its end are dropped; it then shrinks to the
    // nearest hit so far, whatever the order of the balls.
    float best = len;
    for (const Ball& b : balls) {
      if (((layerMask >> b.object->layer()) & 1u) == 0) continue;
      const float r = b.radius + radius;
      const Vector3 m = from - b.center;
      const float bq = glm::dot(m, dir);
      const float c = glm::dot(m, m) - r * r;
      const float disc = bq * bq - c;
      // A negative value means that the line passes the ball by, and its root could not be taken.
      if (disc < 0.0f) continue;
      const float t = -bq - std::sqrt(disc);
      // t is the entry point. It is negative for a ball behind the start and also for a start
      // inside one, so neither counts as a hit.
      if (t < 0.0f || t > best) continue;
      best = t;
      found = true;
      hit.object = b.object;
      // The centre of the moving particle at the moment of contact, not the touching point on the
      // ball's surface.
      hit.point = from + dir * t;
      hit.normal = glm::normalize(hit.point - b.center);
      hit.fraction = t / len;
    }
    return found;
  }
};

// Notes who its object's particle collisions were with.
class ParticleLog : public Behaviour {
 public:
  std::vector<std::string> others;
  void OnParticleCollision(GameObject& other) override { others.push_back(other.name()); }
};

// expectedHits holds for each of the two logs on its own, not for both together.
struct CollisionCase {
  bool kill;
  bool targetOnMask;
  int expectedHits;
  std::size_t particlesLeft;
};
class ParticleCollisions : public ::testing::TestWithParam<CollisionCase> {};

TEST_P(ParticleCollisions, ReachBothTheObjectHitAndTheEffect) {
  const CollisionCase c = GetParam();
  test::TestWorld world;
  SphereField field;
  world.engine().system<ParticleWorld>().setCollisionQuery(&field);
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->setLayer(9);
  auto* enemyLog = enemy->AddComponent<ParticleLog>();
  // The front of the ball is at z 2.5, so at 10 units per second the particles reach it in about a
  // quarter of a second, well within the 30 frames.
  field.balls.push_back({Vector3(0, 0, 3), 0.5f, enemy});

  PS* fire = makeEffect("Fireman", [&](PS& p) {
    p.main.startSpeed = 10.0f;
    p.main.startSize = 0.2f;
    p.main.startLifetime = 2.0f;
    p.emission.bursts = {{0.0f, 3}};
    p.collision.enabled = true;
    p.collision.killOnCollision = c.kill;
    // Either every layer, or every layer but the enemy's 9.
    p.collision.collidesWith = c.targetOnMask ? ~0u : ~(1u << 9);
  });
  // The effect is already awake here, but nothing has been emitted before the first frame, so no
  // collision is missed.
  auto* fireLog = fire->gameObject()->AddComponent<ParticleLog>();
  world.frames(30);

  EXPECT_EQ(static_cast<int>(enemyLog->others.size()), c.expectedHits);
  EXPECT_EQ(static_cast<int>(fireLog->others.size()), c.expectedHits);
  if (c.expectedHits > 0) {
    // Each side is told about the other: the object hit hears of the effect, and the effect of the
    // object.
    EXPECT_EQ(enemyLog->others[0], "Fireman");
    EXPECT_EQ(fireLog->others[0], "Enemy");
  }
  EXPECT_EQ(fire->particleCount(), c.particlesLeft);
  for (const Particle& p : fire->particles()) {
    // Bounced particles come back off the front of the ball; the others flew past it.
    if (c.targetOnMask) {
      EXPECT_LT(p.velocity.z, 0.0f);
      EXPECT_LT(p.position.z, 2.5f);
    } else {
      EXPECT_GT(p.position.z, 3.5f);
    }
  }
  // Matters most in the off-mask case: the query was asked, so having no hits comes from the mask.
  EXPECT_GT(field.casts, 0);
}

// Killed particles report once and are gone, bounced ones report once and stay, and with the layer
// masked out they stay without a report.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleCollisions,
                         ::testing::Values(CollisionCase{true, true, 3, 0u},
                                           CollisionCase{false, true, 3, 3u},
                                           CollisionCase{true, false, 0, 3u}),
                         [](const auto& p) {
                           // Test names must be unique within the suite; the two flags together
                           // are enough to keep these three apart.
                           return std::string(p.param.kill ? "Kill" : "Bounce") +
                                  (p.param.targetOnMask ? "OnMask" : "OffMask");
                         });

TEST(ParticleSystemTest, CollisionsWithoutAQuerySayWhyOnce) {
  test::TestWorld world;
  test::LogCapture log;
  PS* ps = makeEffect("fire", [](PS& p) {
    p.main.startSpeed = 5.0f;
    p.emission.bursts = {{0.0f, 3}};
    p.collision.enabled = true;
  });
  world.frames(10);
  EXPECT_EQ(ps->particleCount(), 3u);
  int warnings = 0;
  // The comparison adds 1 for each line that mentions a collision. Three particles over ten frames
  // must still give a single one.
  for (const auto& line : log.lines()) warnings += line.find("collision") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace rp
