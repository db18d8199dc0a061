/*
 * Checks MenuIdle::ShouldIdle against a table of states, where any single sign of activity must
 * prevent idling.
 */
#include <gtest/gtest.h>

#include "app/MenuIdle.h"

namespace rp {
namespace {

TEST(MenuIdleTest, IdlesOnlyInAStillMenuLeftAlone) {
  using State = MenuIdle::State;
  const double quiet = MenuIdle::kQuietSeconds;
  struct Row {
    const char* what;
    State state;
    bool idle;
  };
  // The values fill State by position, so a reordered field would no longer match its label. The
  // first row sits exactly on the quiet limit, which already counts as idle. The flag rows wait
  // ten times as long, so only the flag can explain their result.
  const Row rows[] = {
      {"still menu, left alone", {false, false, false, false, false, false, quiet}, true},
      {"just touched", {false, false, false, false, false, false, quiet - 0.1}, false},
      {"level running", {true, false, false, false, false, false, quiet * 10}, false},
      {"scene loading", {false, true, false, false, false, false, quiet * 10}, false},
      {"tween running", {false, false, true, false, false, false, quiet * 10}, false},
      {"window opening", {false, false, false, true, false, false, quiet * 10}, false},
      {"animator blending", {false, false, false, false, true, false, quiet * 10}, false},
      {"finger held still", {false, false, false, false, false, true, quiet * 10}, false},
  };
  for (const Row& row : rows) EXPECT_EQ(MenuIdle::ShouldIdle(row.state), row.idle) << row.what;
}

}  // namespace
}  // namespace rp
