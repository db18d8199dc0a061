/*
 * Turns a label's settings into a picture and queues that picture as a screen quad. emit gathers
 * the settings that shape the pixels into a Key and compares it with the key of the stored raster;
 * redraw runs just when they differ. redraw cuts, cleans and parses the text, lets
 * fittingPixelSize choose a size where shrinking or growing is allowed, and has TextRasterizer
 * paint the result. Position, vertical alignment and tint stay out of the key and are worked out
 * anew in emit, so moving or fading a label needs no repaint.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/Utf8.h"

namespace rp {

namespace {

float AlignX(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return 0.0f;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return 0.5f;
    default:
      return 1.0f;
  }
}

// 1 keeps the block at the top of the rectangle, 0 at the bottom.
float AlignY(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return 1.0f;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return 0.5f;
    default:
      return 0.0f;
  }
}

// Rounds to whole pixels before clamping to the font range: size 40 at scale 1.5 asks for 60.
int PixelSize(float size, float scale) {
  return std::clamp(static_cast<int>(std::lround(size * scale)), Fonts::kMinPixelSize, Fonts::kMaxPixelSize);
}

}  // namespace

Text::Text() {
  raycastTarget = false;
}

// Sizes go into the key as whole pixels, so a change of canvas scale that alters them forces a
// redraw, while a rectangle that shifts by a fraction of a pixel usually keeps the old picture.
Text::Key Text::currentKey(const UiNode& node, float textScale) const {
  const float s = node.canvasScale;
  Key k;
  k.text = text;
  k.pixelSize = PixelSize(fontSize, s);
  // The min here and the max below keep minPixelSize <= pixelSize <= grownPixelSize, the order the
  // size search depends on. A bestFitMinSize above fontSize is therefore capped, and a textScale
  // below 1 shrinks nothing.
  k.minPixelSize = std::min(k.pixelSize, PixelSize(bestFitMinSize, s));
  k.grownPixelSize = std::max(k.pixelSize, PixelSize(fontSize * textScale, s));
  k.rectWidth = static_cast<int>(std::lround(node.local.width * s));
  k.rectHeight = static_cast<int>(std::lround(node.local.height * s));
  // A positive outline never rounds away: 0.3 at scale 1 rounds to 0 and is raised to 1 pixel.
  k.outline = outline > 0 ? std::clamp(static_cast<int>(std::lround(outline * s)), 1, Fonts::kMaxOutline) : 0;
  k.color = color;
  k.outlineColor = outlineColor;
  k.alignX = AlignX(alignment);
  k.lineSpacing = lineSpacing;
  k.bold = bold;
  k.italic = italic;
  k.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  k.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  k.rich = richText;
  k.bestFit = bestFit;
  return k;
}

// The largest size up to the grown one whose lines fit the rectangle whole; above its own size a text
// must also keep every word whole. A text that fits at none keeps its own size, or with best fit its
// smallest.
int Text::fittingPixelSize(const Key& key, const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                           TextRasterizer& rasterizer) const {
  auto fits = [&](int px) {
    TextLayoutOptions probe = options;
    probe.pixelSize = px;
    // With truncation on, surplus lines would be dropped before measuring and a text that is too
    // tall could pass as fitting.
    probe.truncate = false;
    const TextMetrics m = rasterizer.measure(runs, probe);
    // A split word never fits: best fit shrinks it whole instead.
    return m.height <= key.rectHeight && m.width <= key.rectWidth && !m.wordBroken;
  };
  // Binary search that takes for granted that when one size fits, the smaller ones do too. low is
  // returned untested if nothing above it fits. The middle rounds up: for 20 and 21, rounding down
  // would try 20 again and again without end.
  int low = key.bestFit ? key.minPixelSize : key.pixelSize;
  int high = key.grownPixelSize;
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (fits(mid)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return low;
}

void Text::redraw(const Key& key, UiDrawContext& context) {
  std::string_view source = key.text;
  if (source.size() > kMaxLength) {
    Debug::LogWarning("Text '" + (gameObject() ? gameObject()->name() : std::string()) +
                      "': " + std::to_string(source.size()) + " bytes cut to " + std::to_string(kMaxLength));
    source = source.substr(0, kMaxLength);
  }
  // The cut above counts bytes and may split a multi-byte character, so cleaning has to come after
  // it.
  const std::string clean = Utf8::Sanitize(source);
  const std::vector<TextRun> runs =
      key.rich ? RichText::Parse(clean, key.color, key.bold, key.italic)
               : std::vector<TextRun>{TextRun{clean, key.color, key.bold, key.italic}};

  TextLayoutOptions options;
  options.pixelSize = key.pixelSize;
  options.wrap = key.wrap;
  options.maxWidth = static_cast<float>(key.rectWidth);
  options.truncate = key.truncate;
  options.maxHeight = static_cast<float>(key.rectHeight);
  options.alignX = key.alignX;
  options.lineSpacing = key.lineSpacing;
  options.outline = key.outline;
  options.outlineColor = key.outlineColor;

  TextRasterizer rasterizer(context.engine.system<Fonts>());
  if (!runs.empty() && (key.bestFit || key.grownPixelSize > key.pixelSize))
    options.pixelSize = fittingPixelSize(key, runs, options, rasterizer);
  // The image object is reused between redraws; render resizes it and raises its version instead
  // of handing out a new pointer.
  if (!raster_.image) raster_.image = std::make_shared<ImageRGBA>();
  raster_.metrics = rasterizer.render(runs, options, *raster_.image);
  raster_.pixelSize = options.pixelSize;
  raster_.key = key;
  raster_.valid = true;
}

void Text::emit(const UiNode& node, UiDrawContext& context) {
  const Key key = currentKey(node, context.textScale);
  if (!raster_.valid || !(key == raster_.key)) redraw(key, context);
  const TextMetrics& m = raster_.metrics;
  const float s = node.canvasScale;
  const Rectangle& r = node.local;
  const float blockWidth = static_cast<float>(m.width) / s;
  const float blockHeight = static_cast<float>(m.height) / s;
  // The free space is shared out by the alignment: a block 120 wide in a rectangle of 200 starts
  // 40 in when centred.
  const float blockX = r.x + (r.width - blockWidth) * key.alignX;
  const float blockY = r.y + (r.height - blockHeight) * AlignY(alignment);
  const float lineTop = blockY + blockHeight - m.caret.y / s;
  const float fontHeight = static_cast<float>(m.fontHeight) / s;
  raster_.caret = {blockX + m.caret.x / s, lineTop - fontHeight, std::max(2.0f / s, fontSize * 0.06f),
                   fontHeight};

  raster_.drawn = node.screenBoundsOf({blockX, blockY, blockWidth, blockHeight});

  const auto& image = raster_.image;
  // An empty text has no pixels to queue, but its caret and drawn box are already set above.
  if (!image || image->width == 0 || image->height == 0) return;
  // The metrics leave out the outline's room while the image includes it, so the quad starts one
  // padding further left and down to keep the glyphs on the block.
  const float pad = static_cast<float>(m.padding) / s;
  const Rectangle area{blockX - pad, blockY - pad, static_cast<float>(image->width) / s,
                       static_cast<float>(image->height) / s};
  ScreenQuad q = node.quad(area, node.tint);
  if (q.rotationDegrees == 0.0f && std::abs(q.width - static_cast<float>(image->width)) < 0.5f) {
    // Whole pixels keep the glyphs sharp when the text is drawn at its own size.
    q.x = std::round(q.x);
    q.y = std::round(q.y);
  }
  if (q.color.a <= 0.001f) return;
  q.image = image;
  context.overlay.push_back(std::move(q));
}

}  // namespace rp
