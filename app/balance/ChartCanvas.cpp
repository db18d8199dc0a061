/*
 * Paints rectangles, lines and text into an RGBA image in memory and writes it out as a PNG. Every
 * pixel goes through blend, which does the clipping, so callers may draw across the edges. Two
 * things last between calls: the open font, kept for one size at a time, and the dash position,
 * which lets a dashed line run on over several segments.
 */
#include "app/balance/ChartCanvas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "app/Assets.h"
#include "engine/log/Debug.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/Fonts.h"

namespace rp {

namespace {

constexpr double kDash = 10.0;
constexpr double kGap = 7.0;

std::filesystem::path FontFile() {
  const std::filesystem::path shipped = AssetDir() / "fonts" / "DejaVuSans.ttf";
  std::error_code ec;
  return std::filesystem::is_regular_file(shipped, ec) ? shipped : Fonts::DefaultRegularFile();
}

}  // namespace

ChartCanvas::ChartCanvas(int width, int height) {
  image_.width = width;
  image_.height = height;
  // All bytes at 255 make an opaque white page; blend never touches the fourth byte, so it stays
  // opaque.
  image_.pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
  ttf_ = TTF_Init() == 0;  // counted: balanced by the TTF_Quit below
  fontFile_ = FontFile();
}

ChartCanvas::~ChartCanvas() {
  // The font has to be closed while SDL_ttf is still initialised.
  if (font_ != nullptr) TTF_CloseFont(font_);
  if (ttf_) TTF_Quit();
}

void ChartCanvas::blend(int x, int y, ChartColour colour, std::uint8_t alpha) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || alpha == 0) return;
  std::uint8_t* p = &image_.pixels[(static_cast<std::size_t>(y) * image_.width + x) * 4];
  const auto mix = [alpha](std::uint8_t under, std::uint8_t over) {
    // Adding 127 rounds to the nearest value: ink 40 over white 255 at alpha 128 gives 37632 /
    // 255, so 147.
    return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
  };
  p[0] = mix(p[0], colour.r);
  p[1] = mix(p[1], colour.g);
  p[2] = mix(p[2], colour.b);
}

void ChartCanvas::fill(int x, int y, int w, int h, ChartColour colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) blend(i, j, colour, 255);
}

void ChartCanvas::line(double x0, double y0, double x1, double y1, ChartColour colour, int thickness,
                       bool dashed) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  // Two stamps per pixel of length leave no holes; the minimum of 1 avoids dividing by zero when
  // both ends coincide.
  const int steps = std::max(1, static_cast<int>(std::ceil(length * 2.0)));
  const int half = thickness / 2;
  for (int s = 0; s <= steps; ++s) {
    const double t = static_cast<double>(s) / steps;
    // Each 17 pixels show 10 and skip 7. After a segment of 12 pixels the next one starts inside
    // the gap and skips 5 more.
    if (dashed && std::fmod(dashRun_ + t * length, kDash + kGap) >= kDash) continue;
    const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
    const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
    fill(x - half, y - half, thickness, thickness, colour);
  }
  // A solid line sets the pattern back to its start.
  dashRun_ = dashed ? dashRun_ + length : 0.0;
}

TTF_Font* ChartCanvas::font(int pixelSize) {
  if (!ttf_ || fontMissing_) return nullptr;
  if (font_ != nullptr && fontSize_ == pixelSize) return font_;
  // Asking for another size closes the previous font, so a pointer from an earlier call must not
  // be kept.
  if (font_ != nullptr) TTF_CloseFont(font_);
  font_ = TTF_OpenFont(fontFile_.c_str(), pixelSize);
  fontSize_ = pixelSize;
  if (font_ == nullptr) {
    // Remembered so that the warning appears once and later texts return at once.
    fontMissing_ = true;
    Debug::LogWarning("the chart's font " + fontFile_.string() + " cannot be opened; the chart has no text");
  }
  return font_;
}

// `y` is the vertical middle of the text, and `x` its left edge, centre or right edge depending on
// `align`.
void ChartCanvas::text(int x, int y, const std::string& text, ChartColour colour, int pixelSize,
                       Align align) {
  TTF_Font* f = font(pixelSize);
  if (f == nullptr || text.empty()) return;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return;
  // In this format byte 3 of a pixel is the alpha on any byte order. The text is rendered white
  // because only that coverage is used; blend adds the colour.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (surface == nullptr) return;
  const int left = align == Align::Left ? x : align == Align::Centre ? x - surface->w / 2 : x - surface->w;
  const int top = y - surface->h / 2;
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  for (int j = 0; j < surface->h; ++j)
    for (int i = 0; i < surface->w; ++i)
      blend(left + i, top + j, colour, pixels[j * surface->pitch + i * 4 + 3]);
  SDL_FreeSurface(surface);
}

bool ChartCanvas::writePng(const std::filesystem::path& file) const {
  return ImageFile::WritePng(image_, file);
}

}  // namespace rp
