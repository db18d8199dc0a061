/*
 * Turns colour text, either a hex code or a name, into a Color, and answers unknown or malformed
 * text with an empty optional instead of a default colour.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace rp {

namespace {
// Gives 0 to 15, or -1 for a character that is no hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (hex.empty() || hex[0] != '#') return std::nullopt;
  hex.remove_prefix(1);
  // Both lengths are even, so reading the digit at i + 1 below stays inside the text.
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" yields 255, 128, 0, 255.
  std::array<int, 4> bytes{255, 255, 255, 255};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]);
    const int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = hi * 16 + lo;
  }
  return Color::Rgb(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                    static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
}

std::optional<Color> Color::FromName(std::string_view name) {
  // "green" is the darker 128 shade and full green is "lime"; "cyan" and "aqua" are the same
  // colour, as are "grey" and "gray".
  static const std::pair<const char*, Color> kNamed[] = {
      {"black", Rgb(0, 0, 0)},           {"blue", Rgb(0, 0, 255)},       {"green", Rgb(0, 128, 0)},
      {"red", Rgb(255, 0, 0)},           {"white", Rgb(255, 255, 255)},  {"yellow", Rgb(255, 255, 0)},
      {"cyan", Rgb(0, 255, 255)},        {"aqua", Rgb(0, 255, 255)},     {"magenta", Rgb(255, 0, 255)},
      {"grey", Rgb(128, 128, 128)},      {"gray", Rgb(128, 128, 128)},   {"orange", Rgb(255, 165, 0)},
      {"brown", Rgb(165, 42, 42)},       {"purple", Rgb(128, 0, 128)},   {"lime", Rgb(0, 255, 0)},
      {"navy", Rgb(0, 0, 128)},          {"silver", Rgb(192, 192, 192)}, {"teal", Rgb(0, 128, 128)},
      {"olive", Rgb(128, 128, 0)},       {"maroon", Rgb(128, 0, 0)},     {"darkblue", Rgb(0, 0, 160)},
      {"lightblue", Rgb(173, 216, 230)},
  };
  std::string lower(name);
  // Matching ignores case. The character is taken as unsigned because tolower is undefined for
  // negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [n, c] : kNamed) {
    if (lower == n) return c;
  }
  return std::nullopt;
}

}  // namespace rp
