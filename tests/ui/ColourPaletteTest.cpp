#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/ColourVision.h"
#include "ui/ColourPalette.h"

namespace rp {
namespace {

using Deficiency = ColourVision::Deficiency;
using Colours = ColourPalette::Colours;

// What the units stand on: the grass, the meadow and the road of the field.
const std::vector<Color> kGrounds{Color::Rgb(112, 170, 78), Color::Rgb(128, 184, 86),
                                  Color::Rgb(196, 164, 112)};

// Two colours a player must tell apart, as the screen shows them over one ground.
struct Pair {
  const char* name;
  std::function<std::pair<Color, Color>(const Colours&, Color ground)> colours;
  float minDeltaE;        // in every view, for either palette
  float minLightnessGap;  // in every view, for the colour-blind palette: apart without any hue
};

// ΔE 40 is far past a glance's threshold (a just-noticeable difference is about 2.3); a marker on the
// ground needs less, as its shape tells it too.
const std::vector<Pair> kPairs{
    {"friend disc and foe ring",
     [](const Colours& c, Color g) {
       return std::pair{ColourVision::Over(c.friendDisc, g), ColourVision::Over(c.foeRing, g)};
     },
     40.0f, 40.0f},
    {"friend disc on the ground",
     [](const Colours& c, Color g) {
       return std::pair{ColourVision::Over(c.friendDisc, g), g};
     },
     20.0f, 15.0f},
    {"foe ring on the ground",
     [](const Colours& c, Color g) {
       return std::pair{ColourVision::Over(c.foeRing, g), g};
     },
     20.0f, 15.0f},
    {"friend and foe health bars",
     [](const Colours& c, Color) {
       return std::pair{c.friendBar, c.foeBar};
     },
     40.0f, 20.0f},
    {"friend bar on its frame",
     [](const Colours& c, Color g) {
       return std::pair{c.friendBar, ColourVision::Over(c.barFrame, g)};
     },
     40.0f, 20.0f},
    {"foe bar on its frame",
     [](const Colours& c, Color g) {
       return std::pair{c.foeBar, ColourVision::Over(c.barFrame, g)};
     },
     40.0f, 20.0f},
    {"red and green blood",
     [](const Colours& c, Color) {
       return std::pair{c.redBlood, c.greenBlood};
     },
     40.0f, 20.0f},
};

constexpr Deficiency kViews[] = {Deficiency::None, Deficiency::Protanopia, Deficiency::Deuteranopia,
                                 Deficiency::Tritanopia};

struct Palette {
  const char* name;
  const Colours& colours;
  bool colourBlind;
};

class ColourPaletteTest : public ::testing::TestWithParam<Palette> {};

TEST_P(ColourPaletteTest, FriendAndFoeReadApartInEverySimulatedView) {
  const Palette& palette = GetParam();
  for (const Pair& pair : kPairs) {
    for (const Color ground : kGrounds) {
      const auto [a, b] = pair.colours(palette.colours, ground);
      for (const Deficiency view : kViews) {
        const Color seenA = ColourVision::Simulate(a, view);
        const Color seenB = ColourVision::Simulate(b, view);
        const std::string where = std::string(pair.name) + ", " + std::string(ColourVision::Name(view));
        EXPECT_GE(ColourVision::DeltaE(seenA, seenB), pair.minDeltaE) << where;
        if (palette.colourBlind) {
          EXPECT_GE(std::abs(ColourVision::Lightness(seenA) - ColourVision::Lightness(seenB)),
                    pair.minLightnessGap)
              << where;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Palettes, ColourPaletteTest,
                         ::testing::Values(Palette{"Standard", ColourPalette::kStandard, false},
                                           Palette{"ColourBlind", ColourPalette::kColourBlind, true}),
                         [](const ::testing::TestParamInfo<Palette>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace rp
