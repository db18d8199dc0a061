#include <gtest/gtest.h>

#include <climits>

#include "game/state/Saturating.h"

namespace rp {
namespace {

TEST(SaturatingTest, SumsAndProductsStopAtTheEndsOfInt) {
  struct Case {
    int a, b, difference, product;
  };
  const Case cases[] = {
      {100, 30, 70, 3000},
      {INT_MIN, 1, INT_MIN, INT_MIN},
      {0, INT_MIN, INT_MAX, 0},  // a hit of INT_MIN would heal past the top
      {INT_MAX, -1, INT_MAX, -INT_MAX},
      {-5, INT_MAX, INT_MIN, INT_MIN},
      {50000, 500001, 50000 - 500001, INT_MAX},  // a bomber's health on a far level
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Saturating::Sub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    EXPECT_EQ(Saturating::Mul(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
}

}  // namespace
}  // namespace rp
