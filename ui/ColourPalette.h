#pragma once

#include "engine/core/Color.h"

namespace rp {

// The one place that holds the colours telling the sides apart (the ground markers under units and the
// health bars over them) and the blood choices' colours, in the standard look and in a look for players
// with a colour-vision deficiency. The colour-blind look sets the sides apart by lightness as well as hue
// (dark navy friends, bright yellow foes), so they read apart with protanopia, deuteranopia and
// tritanopia alike. Chosen in the settings window and saved.
class ColourPalette {
 public:
  struct Colours {
    Color friendDisc;  // the disc under a defender, translucent over the grass
    Color foeRing;     // the ring under an attacker or a boss
    Color friendBar;
    Color foeBar;
    Color barFrame;
    Color redBlood;  // the blood choices' labels
    Color greenBlood;
  };

  static constexpr Colours kStandard{Color::Rgb(70, 160, 255, 190), Color::Rgb(255, 170, 20, 240),
                                     Color::Rgb(90, 180, 255),      Color::Rgb(255, 170, 30),
                                     Color::Rgb(20, 20, 28, 220),   Color::Rgb(255, 0, 76),
                                     Color::Rgb(18, 255, 0)};
  static constexpr Colours kColourBlind{Color::Rgb(20, 50, 150, 217), Color::Rgb(250, 250, 90, 245),
                                        Color::Rgb(60, 140, 255),     Color::Rgb(250, 230, 70),
                                        Color::Rgb(20, 20, 28, 220),  Color::Rgb(230, 80, 20),
                                        Color::Rgb(120, 230, 200)};

  static bool ColourBlind();
  static void SetColourBlind(bool on);
  // The saved look's colours.
  static const Colours& Current();
};

}  // namespace rp
