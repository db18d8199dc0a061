#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/content/SpellContent.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(SpellContentTest, WheelFacesAreSpellIdsOrTheDefaultFacesStay) {
  const std::vector<int> defaults = SpellContent{}.wheelFaces;
  struct Case {
    std::string faces;
    std::vector<int> read;
  };
  const Case cases[] = {
      {"[3, 5]", {3, 5}},
      {"[9]", defaults},
      {"[-1]", defaults},
      {"[2.0]", defaults},
      // Past the int: read as a wider number and refused, never wrapped round to another spell.
      {"[4294967296]", defaults},
      {"[4294967299]", defaults},
      {"[18446744073709551615]", defaults},
  };
  for (const Case& c : cases) {
    test::LogCapture log;
    const SpellContent content = SpellContent::Parse(R"({"wheelFaces": )" + c.faces + "}");
    EXPECT_EQ(content.wheelFaces, c.read) << c.faces;
    EXPECT_EQ(log.count("wheelFaces"), c.read == defaults ? 1 : 0) << c.faces;
  }
}

}  // namespace
}  // namespace rp
