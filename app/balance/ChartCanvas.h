#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/Display.h"

typedef struct _TTF_Font TTF_Font;

namespace rp {

struct ChartColour {
  std::uint8_t r = 0, g = 0, b = 0;
};

// A white picture to draw a chart on: rectangles, thick or dashed lines, and text in DejaVu Sans.
// Text is left out (with one log line) when no font can be opened.
class ChartCanvas {
 public:
  enum class Align { Left, Centre, Right };

  ChartCanvas(int width, int height);
  ~ChartCanvas();
  ChartCanvas(const ChartCanvas&) = delete;
  ChartCanvas& operator=(const ChartCanvas&) = delete;

  void fill(int x, int y, int w, int h, ChartColour colour);
  // Dashes of 10 pixels with gaps of 7 when `dashed`.
  void line(double x0, double y0, double x1, double y1, ChartColour colour, int thickness, bool dashed);
  // `y` is the text's vertical middle.
  void text(int x, int y, const std::string& text, ChartColour colour, int pixelSize,
            Align align = Align::Left);
  bool writePng(const std::filesystem::path& file) const;

 private:
  void blend(int x, int y, ChartColour colour, std::uint8_t alpha);
  TTF_Font* font(int pixelSize);

  ImageRGBA image_;
  bool ttf_ = false;
  bool fontMissing_ = false;
  std::filesystem::path fontFile_;
  int fontSize_ = 0;
  TTF_Font* font_ = nullptr;
  // Length of line drawn so far, for the dashes to run on across a polyline's segments.
  double dashRun_ = 0.0;
};

}  // namespace rp
