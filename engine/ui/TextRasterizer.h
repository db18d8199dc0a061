#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Display.h"
#include "engine/ui/RichText.h"

namespace rp {

class Fonts;

struct TextLayoutOptions {
  int pixelSize = 40;
  bool wrap = true;
  float maxWidth = 0.0f;   // pixels; the wrapping width
  bool truncate = true;    // drop the lines below maxHeight (the first line always stays)
  float maxHeight = 0.0f;  // pixels
  float alignX = 0.0f;     // lines inside the block: 0 left, 0.5 centred, 1 right
  float lineSpacing = 1.0f;
  int outline = 0;  // pixels of outline around every glyph
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// The shape of a laid-out text block, in pixels.
struct TextMetrics {
  int width = 0;    // widest line
  int height = 0;   // first line's top to last line's bottom
  int padding = 0;  // room for the outline on every side of the drawn picture
  int lineCount = 0;
  int lineHeight = 0;  // distance between line tops
  int fontHeight = 0;
  Vector2 caret{0.0f};  // after the last character: x from the block's left, y from its top
  bool truncated = false;
  bool wordBroken = false;  // a word wider than the line was split
  bool fontMissing = false;
};

// Breaks styled runs into lines and draws them with SDL_ttf, one call per stretch of one style on a
// line, into a straight-alpha RGBA picture.
class TextRasterizer {
 public:
  static constexpr int kMaxImageSize = 4096;

  explicit TextRasterizer(Fonts& fonts) : fonts_(fonts) {}

  TextMetrics measure(const std::vector<TextRun>& runs, const TextLayoutOptions& options);
  // Lays out and draws into `image` (resized to the block plus padding; its version is raised).
  TextMetrics render(const std::vector<TextRun>& runs, const TextLayoutOptions& options, ImageRGBA& image);

 private:
  struct Segment {
    std::string text;
    int run = 0;
    int x = 0;
    int width = 0;
  };
  struct Line {
    std::vector<Segment> segments;
    int width = 0;
  };
  struct Token {
    enum class Kind { Word, Space, Newline };
    Kind kind;
    int run;
    std::string text;
    int width = 0;
  };

  TextMetrics layout(const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                     std::vector<Line>& lines);
  std::vector<Token> tokenize(const std::vector<TextRun>& runs, int pixelSize);
  int widthOf(const std::string& text, const TextRun& run, int pixelSize);
  void finishLine(Line& line, const std::vector<TextRun>& runs, int pixelSize);
  void breakWord(const Token& token, const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                 std::vector<Line>& lines);

  Fonts& fonts_;
};

}  // namespace rp
