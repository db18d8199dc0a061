#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/TextRasterizer.h"

namespace rp {

// clang-format off
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// clang-format on
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A label: UTF-8 text in DejaVu Sans, with rich-text colour, bold and italic tags. Sizes are in
// reference units like every other measure of the canvas. The text is drawn into a picture when
// something that shows changes, not every frame.
class Text : public Graphic {
 public:
  // Longer texts are cut here (with a warning): a label is never a book.
  static constexpr std::size_t kMaxLength = 16384;

  Text();

  std::string text;
  float fontSize = 40.0f;
  bool bold = false;
  bool italic = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool richText = true;
  // Shrinks the size, from fontSize down to bestFitMinSize, until the text fits its rectangle.
  bool bestFit = false;
  float bestFitMinSize = 12.0f;
  float lineSpacing = 1.0f;
  // A dark rim keeps labels readable over the battlefield; 0 draws none.
  float outline = 0.0f;
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

  void emit(const UiNode& node, UiDrawContext& context) override;

  // What the last frame drew: the picture (empty for an empty text), its layout and its pixel size.
  std::shared_ptr<const ImageRGBA> renderedImage() const { return raster_.image; }
  const TextMetrics& renderedMetrics() const { return raster_.metrics; }
  int renderedPixelSize() const { return raster_.pixelSize; }
  // Where a caret after the last character stands, in node space.
  const Rectangle& caretRect() const { return raster_.caret; }
  // Where the last frame drew the lines: their box on the screen (pixels, origin bottom left).
  const Rectangle& drawnScreenRect() const { return raster_.drawn; }

 private:
  struct Key {
    std::string text;
    int pixelSize = 0;
    int minPixelSize = 0;
    int grownPixelSize = 0;  // at the player's text size
    int rectWidth = 0;
    int rectHeight = 0;
    int outline = 0;
    Color color;
    Color outlineColor;
    float alignX = 0.0f;
    float lineSpacing = 1.0f;
    bool bold = false;
    bool italic = false;
    bool wrap = true;
    bool truncate = true;
    bool rich = true;
    bool bestFit = false;
    bool operator==(const Key&) const = default;
  };
  // The drawn picture belongs to one Text: a copy starts without one and draws its own.
  struct Raster {
    Raster() = default;
    Raster(const Raster&) {}
    Raster& operator=(const Raster&) { return *this; }
    bool valid = false;
    Key key;
    std::shared_ptr<ImageRGBA> image;
    TextMetrics metrics;
    int pixelSize = 0;
    Rectangle caret;
    Rectangle drawn;
  };

  Key currentKey(const UiNode& node, float textScale) const;
  int fittingPixelSize(const Key& key, const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                       TextRasterizer& rasterizer) const;
  void redraw(const Key& key, UiDrawContext& context);

  Raster raster_;
};

}  // namespace rp
