/*
 * Pins down which hooks a Behaviour receives, in what order and at which moment, while objects are
 * created, switched, copied and removed. Behaviours append labelled hook names to the vector
 * behind journal, and the tests step frames and compare that log with the calls they expect. The
 * fixture points journal at its own vector for the length of a test. Many tests clear the log
 * after a setup step, so that the next comparison covers only what follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

std::vector<std::string>* journal = nullptr;

// Writes every hook it gets into the journal, prefixed with its label.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}
  std::string label;
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void FixedUpdate() override { note("FixedUpdate"); }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }

 private:
  // TearDown nulls journal while the world still exists, because fixture members are destroyed
  // later. The check drops any hook that arrives in between.
  void note(const char* hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
};

// Creates a new recorder object the first time it updates.
class Spawner : public Behaviour {
 public:
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    GameObject::Create("late")->AddComponent<Recorder>("late");
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  // Declared before world, so it is destroyed after it and outlives the recorders that write to
  // it.
  std::vector<std::string> log;
  test::TestWorld world;
};

TEST_F(LifecycleTest, SceneObjectsAwakeAtBuildEndAndStartBeforeTheirFirstFrame) {
  world.engine().scenes().add(0, "s", [] {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    r->label = "a";  // set by the scene before any hook runs
  });
  world.engine().scenes().loadNow(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  log.clear();
  // A frame of 0.02 s carries exactly one fixed step, so FixedUpdate appears once, between Start
  // and Update.
  world.frames(1, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AnObjectCreatedDuringAFrameStartsOnTheNext) {
  GameObject::Create("spawner")->AddComponent<Spawner>();
  world.frames(1);
  // The new object wakes within the frame that creates it, but Start and the frame calls leave it
  // out until the next one. Its label goes in through the constructor because Awake runs before
  // AddComponent returns.
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  log.clear();
  world.frames(1);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "late.Start");
}

TEST_F(LifecycleTest, InactiveObjectsGetNoCallsUntilActivated) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  parent->SetActive(false);
  // Under an inactive parent AddComponent runs no hook, so a label set afterwards still prefixes
  // Awake.
  child->AddComponent<Recorder>()->label = "c";
  world.frames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // SetActive delivers these calls before it returns; no frame is needed.
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
}

// A scene build holds calls back; what it switches on objects that outlive the load takes effect when
// the build ends.
TEST_F(LifecycleTest, AKeptObjectSwitchedOffWhileASceneIsBuiltStopsGettingCalls) {
  GameObject* kept = GameObject::Create("kept");
  kept->AddComponent<Recorder>()->label = "k";
  auto* second = kept->AddComponent<Recorder>("k2");
  DontDestroyOnLoad(kept);
  world.frames(1);
  world.engine().scenes().add(0, "s", [kept, second] {
    second->setEnabled(false);
    kept->SetActive(false);
    kept->SetActive(true);
    GameObject::Create("other");
  });
  world.engine().scenes().loadNow(0);
  // k2 was disabled and its object then went off and on, all within one build. It must hear of the
  // net change once, not once for its own switch and again for the object's.
  EXPECT_EQ(std::count(log.begin(), log.end(), "k2.OnDisable"), 1);
  log.clear();
  world.engine().scenes().add(1, "t", [kept] { kept->SetActive(false); });
  world.engine().scenes().loadNow(1);
  // k2 is already disabled, so switching the object off reaches k alone.
  EXPECT_EQ(log, (std::vector<std::string>{"k.OnDisable"}));
  log.clear();
  world.frames(3, 0.02f);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty log.
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyOnceEnabled) {
  GameObject* go = GameObject::Create("go");
  auto* r = go->AddComponent<Recorder>();
  r->setEnabled(false);
  log.clear();
  world.frames(1);
  EXPECT_TRUE(log.empty());
  r->setEnabled(true);
  world.frames(1);
  // OnEnable comes straight from setEnabled, while Start waits for the frame. Awake is missing
  // because it ran in AddComponent, before the log was cleared.
  EXPECT_EQ(log[0], "r.OnEnable");
  EXPECT_EQ(log[1], "r.Start");
}

TEST_F(LifecycleTest, DelayedRemovalHappensAfterItsGameTimeAndRunsOnDestroyOnce) {
  GameObject* go = GameObject::Create("doomed");
  go->AddComponent<Recorder>();
  Ref<GameObject> ref = go;
  Destroy(go, 1.0f);
  // 0.9 s of game time leaves 0.1 s of the delay. The 120 frames at scale 0 add nothing, and the
  // final 0.2 s brings the total to 1.1 s, past the limit.
  world.advance(0.9);
  EXPECT_TRUE(ref);
  Time::setTimeScale(0.0f);
  world.frames(120);  // frozen game time holds the removal
  EXPECT_TRUE(ref);
  Time::setTimeScale(1.0f);
  world.advance(0.2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.OnDestroy"), 1);
}

TEST_F(LifecycleTest, RemovalWaitsForTheEndOfTheFrameAndTakesTheChildren) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  Ref<GameObject> childRef = child;
  Ref<Recorder> recorder = child->AddComponent<Recorder>();
  Destroy(parent);
  EXPECT_TRUE(childRef);  // still there for the rest of this frame
  world.frames(1);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recorder);
  // The argument includes inactive objects, so a count of 0 means removed and not just hidden.
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 0u);
}

TEST_F(LifecycleTest, RemovingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("go");
  Ref<Recorder> r = go->AddComponent<Recorder>();
  Destroy(r.get());
  world.frames(1);
  EXPECT_FALSE(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(go->transform(), nullptr);
}

// Hears only the late call; its subclass adds the frame call.
class LateOnly : public Behaviour {
 public:
  void LateUpdate() override { journal->push_back(name() + ".LateUpdate"); }
};
// Inherits LateUpdate and overrides Update, so an override found in a base class has to count as
// much as one in the class itself.
class LateAndUpdate : public LateOnly {
 public:
  void Update() override { journal->push_back(name() + ".Update"); }
};

TEST_F(LifecycleTest, EachBehaviourGetsTheFrameCallsItsClassOverridesAlsoInCopies) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<LateOnly>()->setName("late");
  a->AddComponent<LateAndUpdate>()->setName("both");
  world.frames(1);
  // Calls go phase by phase: each Update of the frame comes before the first LateUpdate, and
  // within a phase the components follow the order in which they were added.
  EXPECT_EQ(log, (std::vector<std::string>{"both.Update", "late.LateUpdate", "both.LateUpdate"}));
  log.clear();
  Instantiate(a);
  world.frames(1);  // the copy starts
  log.clear();
  world.frames(1);
  // Original and copy share the names, so each phase lists the pair twice. This also shows that a
  // copied component keeps its name.
  EXPECT_EQ(log, (std::vector<std::string>{"both.Update", "both.Update", "late.LateUpdate", "both.LateUpdate",
                                           "late.LateUpdate", "both.LateUpdate"}));
}

// Removals leave gaps that are closed up later: whatever is left must keep its creation order in the
// frame calls and in searches, through many rounds of removals.
TEST_F(LifecycleTest, ObjectsLeftAfterRemovalsKeepTheirCreationOrder) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 40; ++i) {
    GameObject* o = GameObject::Create("o" + std::to_string(i));
    o->AddComponent<Recorder>("o" + std::to_string(i));
    objects.push_back(o);
  }
  world.frames(1);
  // Holds indexes into objects, which keeps its pointers to removed objects as well. Only indexes
  // still listed here may be used to dereference.
  std::vector<int> alive(40);
  for (int i = 0; i < 40; ++i) alive[static_cast<std::size_t>(i)] = i;
  // Removes a third of what is left each round, one object at a time or a component alone.
  for (int round = 0; round < 5; ++round) {
    std::vector<int> kept;
    for (std::size_t k = 0; k < alive.size(); ++k) {
      GameObject* o = objects[static_cast<std::size_t>(alive[k])];
      // Drops positions 1, 4, 7 and so on: of 40 entries 27 stay, then 18, 12, 8 and 5. Even
      // rounds remove whole objects, odd rounds only the recorder, so both kinds of gap occur.
      if (k % 3 != 1) {
        kept.push_back(alive[k]);
      } else if (round % 2 == 0) {
        Object::Destroy(o);
      } else {
        Object::Destroy(o->GetComponent<Recorder>());
      }
    }
    // Removal waits for the end of a frame, so this one carries it out and its log is thrown away;
    // the next frame is the one measured.
    world.frames(1);
    alive = kept;
    log.clear();
    world.frames(1);
    std::vector<std::string> updates;
    for (const std::string& line : log) {
      if (line.ends_with(".Update")) updates.push_back(line);
    }
    std::vector<std::string> expected;
    for (int i : alive) expected.push_back("o" + std::to_string(i) + ".Update");
    EXPECT_EQ(updates, expected) << "round " << round;
    std::vector<std::string> found;
    // The suffix is added only so that the search result can be compared with the same expected
    // list.
    for (Recorder* r : FindObjectsOfType<Recorder>()) found.push_back(r->label + ".Update");
    EXPECT_EQ(found, expected) << "round " << round;
  }
}

TEST_F(LifecycleTest, SearchesSeeActiveObjectsOrAllButNeverTemplates) {
  GameObject::Create("a")->AddComponent<Recorder>();
  GameObject* hidden = GameObject::Create("b");
  hidden->AddComponent<Recorder>();
  hidden->SetActive(false);
  GameObject::CreateTemplate("t")->AddComponent<Recorder>();
  // By default only the active recorder is found, and with inactive ones included it is two. The
  // template's recorder is in neither count.
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(FindObjectOfType<Recorder>()->gameObject()->name(), "a");
}

}  // namespace
}  // namespace rp
