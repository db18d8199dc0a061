#pragma once

#include <array>
#include <filesystem>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Display.h"

namespace rp {

// How colours look to someone with one of the three full dichromacies, after Machado, Oliveira and
// Fernandes (2009) at severity 1, applied in linear RGB to sRGB colours; and the CIE76 colour distance
// that says whether two colours still read apart.
class ColourVision {
 public:
  enum class Deficiency { None, Protanopia, Deuteranopia, Tritanopia };
  static constexpr std::array<Deficiency, 3> kDeficiencies{Deficiency::Protanopia, Deficiency::Deuteranopia,
                                                           Deficiency::Tritanopia};

  static std::string_view Name(Deficiency deficiency);
  // The colour as seen with the deficiency (alpha kept).
  static Color Simulate(Color colour, Deficiency deficiency);
  // CIE76 ΔE between two colours in CIELAB (D65); about 2.3 is the smallest difference one notices.
  static float DeltaE(Color a, Color b);
  // CIELAB lightness L*, 0 black to 100 white.
  static float Lightness(Color colour);
  // `top` laid over `under` by its alpha, as the screen shows it.
  static Color Over(Color top, Color under);

  // Every pixel as seen with the deficiency.
  static ImageRGBA SimulateImage(const ImageRGBA& image, Deficiency deficiency);
  // Beside the PNG `picture`, one picture per deficiency ("x-protanopia.png" …); false when one fails.
  static bool WriteSimulatedViews(const std::filesystem::path& picture);
};

}  // namespace rp
