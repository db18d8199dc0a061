#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace rp {

// A stretch of text drawn in one style.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

// The markup of label texts: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (quotes allowed),
// <b>, <i> and their closers, nested freely. A tag left open runs to the end; anything that is not a
// well-formed known tag, including a closer with nothing open, is shown as it was written.
class RichText {
 public:
  // The runs of `markup` (already valid UTF-8), adjacent runs of one style merged. A tag's colour
  // keeps `base`'s alpha times its own.
  static std::vector<TextRun> Parse(std::string_view markup, Color base, bool bold = false,
                                    bool italic = false);
  // The text a reader sees, without the tags.
  static std::string Strip(std::string_view markup);
};

}  // namespace rp
