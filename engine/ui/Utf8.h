#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rp {

// The few UTF-8 operations the text controls need, all safe on broken input.
class Utf8 {
 public:
  // Valid UTF-8 with every broken sequence replaced by U+FFFD and control characters other than
  // '\n' and '\t' removed ('\t' becomes a space).
  static std::string Sanitize(std::string_view text);
  // Length in bytes of the code point that starts at `text[at]` (1 for a broken byte).
  static std::size_t CodePointLength(std::string_view text, std::size_t at);
  static std::size_t CountCodePoints(std::string_view text);
  // The byte length of the first `count` code points.
  static std::size_t PrefixBytes(std::string_view text, std::size_t count);
  // Removes the last code point; false when the text was empty.
  static bool PopBack(std::string& text);
};

}  // namespace rp
