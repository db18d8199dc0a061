/*
 * Checks that a system created in the middle of the render phase gets its first call in the next
 * phase, even if it sorts before the one running. Late creates Early from its own onRender, and
 * both write to the list behind calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

std::vector<std::string>* calls = nullptr;

class Early : public EngineSystem {
 public:
  explicit Early(Engine&) {}
  int order() const override { return -5; }
  void onRender() override { calls->push_back("early"); }
};

// Makes a system that sorts before it, in the middle of the render phase.
class Late : public EngineSystem {
 public:
  explicit Late(Engine& engine) : engine_(engine) {}
  int order() const override { return 10; }
  void onRender() override {
    calls->push_back("late");
    engine_.system<Early>();
  }

 private:
  Engine& engine_;
};

TEST(EngineSystems, ASystemMadeDuringAPhaseJoinsFromTheNextPhaseAndShiftsNoOther) {
  std::vector<std::string> log;
  calls = &log;
  {
    // The inner scope destroys the world before calls is nulled, since the systems write through
    // that pointer unchecked.
    test::TestWorld world;
    world.engine().system<Late>();
    world.frames(2);
  }
  calls = nullptr;
  // Frame 1 logs only late; in frame 2 early leads, as -5 sorts before 10.
  EXPECT_EQ(log, (std::vector<std::string>{"late", "early", "late"}));
}

}  // namespace
}  // namespace rp
