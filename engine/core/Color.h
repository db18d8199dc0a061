#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rp {

// A linear RGBA colour, each channel 0…1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color Rgb(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8, std::uint8_t a8 = 255) {
    return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
  static std::optional<Color> FromHex(std::string_view hex);
  // The rich-text colour names: black, blue, green, red, white, yellow, cyan, magenta, grey, orange …
  static std::optional<Color> FromName(std::string_view name);

  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};

}  // namespace rp
