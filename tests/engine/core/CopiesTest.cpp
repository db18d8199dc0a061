/*
 * Checks how Instantiate copies an object tree, what a Ref reads once its target is gone, and what
 * a scene load does to registered instances and kept objects. A test builds its own TestWorld,
 * creates objects in it and then compares pointers, positions or counts. loadNow takes effect
 * before it returns, while Destroy, LoadScene and LoadSceneAsync are given frames to do their
 * work. The static slot in Registered outlives a single world, so the test that uses it empties it
 * first.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

class Holder : public Behaviour {
 public:
  Ref<Transform> ownChild;
  Ref<GameObject> outside;
  std::vector<Ref<Holder>> peers;
  int value = 0;
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};

class Registered : public Behaviour {
 public:
  static Ref<Registered> Instance;
  void Awake() override { RegisterInstance(Instance, this); }
};
Ref<Registered> Registered::Instance;

TEST(CopiesTest, ACopyPointsAtItsOwnChildrenAndKeepsOutsideReferences) {
  test::TestWorld world;
  GameObject* outside = GameObject::Create("castle");
  GameObject* tmpl = GameObject::CreateTemplate("group");
  GameObject* hat = GameObject::Create("hat", tmpl->transform());
  auto* holder = tmpl->AddComponent<Holder>();
  auto* childHolder = hat->AddComponent<Holder>();
  holder->ownChild = hat->transform();
  holder->outside = outside;
  // Element 0 points at the child's component and element 1 back at the holder itself, so the copy
  // has to redirect both to its own counterparts and keep their order.
  holder->peers = {childHolder, holder};
  holder->value = 7;

  GameObject* copy = Instantiate(tmpl, Vector3(1, 2, 3), math::Identity());
  auto* copied = copy->GetComponent<Holder>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copied->value, 7);
  EXPECT_EQ(copied->awakeCount, 1);
  EXPECT_EQ(holder->awakeCount, 0);  // templates never run
  ASSERT_TRUE(copied->ownChild);
  EXPECT_NE(copied->ownChild.get(), hat->transform());
  EXPECT_EQ(copied->ownChild->parent(), copy->transform());
  EXPECT_EQ(copied->outside.get(), outside);
  ASSERT_EQ(copied->peers.size(), 2u);
  EXPECT_EQ(copied->peers[0].get(), copied->ownChild->gameObject()->GetComponent<Holder>());
  EXPECT_EQ(copied->peers[1].get(), copied);
  EXPECT_EQ(copied->ownChild->position(), Vector3(1, 2, 3));
}

// Notes where its object stood when it woke.
class WakePlace : public Behaviour {
 public:
  // Differs from the (3, 1, 2) the test expects, so an Awake that never ran cannot pass.
  Vector3 wokeAt{-1.0f};
  void Awake() override { wokeAt = transform()->position(); }
};

TEST(CopiesTest, ACopyUnderAParentWakesOnceWhereItWasPut) {
  test::TestWorld world;
  GameObject* parent = GameObject::Create("line");
  parent->transform()->setPosition(Vector3(10.0f, 0.0f, 0.0f));
  GameObject* tmpl = GameObject::CreateTemplate("unit");
  // This offset must not show in the copy: the place given to Instantiate replaces it.
  tmpl->transform()->setLocalPosition(Vector3(0.0f, 0.0f, 5.0f));
  auto* original = tmpl->AddComponent<WakePlace>();
  WakePlace* copy = Instantiate(original, Vector3(3.0f, 1.0f, 2.0f), math::Identity(), parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  // The position passed in is a world position: under a parent at x = 10, world x = 3 becomes
  // local x = 3 - 10 = -7. wokeAt shows that placing and parenting are finished before Awake runs.
  EXPECT_EQ(copy->wokeAt, Vector3(3.0f, 1.0f, 2.0f));
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(-7.0f, 1.0f, 2.0f));
}

TEST(CopiesTest, AReferenceReadsEmptyOnceItsTargetIsRemoved) {
  test::TestWorld world;
  GameObject* go = GameObject::Create("enemy");
  Ref<GameObject> ref = go;
  Ref<Transform> transformRef = go->transform();
  EXPECT_TRUE(ref);
  Destroy(go);
  world.frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(transformRef);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST(CopiesTest, TheFirstInstanceWinsAndAReloadFreesTheSlot) {
  test::TestWorld world;
  Registered::Instance.reset();
  auto build = [] {
    GameObject::Create("first")->AddComponent<Registered>();
    GameObject::Create("second")->AddComponent<Registered>();
  };
  world.engine().scenes().add(0, "s", build);
  world.engine().scenes().loadNow(0);
  ASSERT_TRUE(Registered::Instance);
  EXPECT_EQ(Registered::Instance->gameObject()->name(), "first");
  // Kept for its address only. The reload removes the object behind it, so it must not be
  // dereferenced after the next frame.
  Registered* before = Registered::Instance.get();
  SceneManager::LoadScene(0);
  world.frames(1);
  ASSERT_TRUE(Registered::Instance);
  EXPECT_NE(Registered::Instance.get(), before);
  EXPECT_EQ(Registered::Instance->gameObject()->name(), "first");
}

TEST(CopiesTest, KeptObjectsSurviveASceneLoad) {
  test::TestWorld world;
  world.engine().scenes().add(0, "s", [] { GameObject::Create("scene object"); });
  world.engine().scenes().loadNow(0);
  GameObject* kept = GameObject::Create("kept");
  GameObject::Create("kept child", kept->transform());
  DontDestroyOnLoad(kept);
  // The scene object was created before the kept pair, so it comes first in the list.
  Ref<GameObject> sceneObject = world.engine().world().objects().front();
  world.engine().scenes().loadNow(0);
  EXPECT_FALSE(sceneObject);
  int keptCount = 0;
  // rfind from position 0 tests for a prefix, so "kept" and "kept child" each add 1. The child
  // survives although only its parent was passed to DontDestroyOnLoad.
  for (const auto& o : world.engine().world().objects()) keptCount += o->name().rfind("kept", 0) == 0;
  EXPECT_EQ(keptCount, 2);
}

TEST(CopiesTest, AsyncLoadReportsProgressThenSwitches) {
  test::TestWorld world;
  int builds = 0;
  world.engine().scenes().add(1, "game", [&] { ++builds; });
  auto op = SceneManager::LoadSceneAsync(1);
  EXPECT_FLOAT_EQ(op->progress, 0.0f);
  world.frames(1);
  // Progress stops at 0.9 for a frame with isDone still false; 1.0 and isDone arrive together on
  // the next one.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  world.frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
}

}  // namespace
}  // namespace rp
