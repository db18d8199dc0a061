/*
 * Lays out styled text in whole pixels and paints it into an RGBA buffer. layout cuts the runs
 * into words, spaces and newlines, wraps them greedily, drops the lines that have no room and
 * fills the metrics. measure stops there, while render paints those same lines, so a measured size
 * agrees with the drawn one. Token widths decide where lines break; finishLine then measures the
 * joined segments again, since those are the pieces that get painted.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Fonts.h"
#include "engine/ui/Utf8.h"

namespace rp {

namespace {

// Clamping first keeps an out-of-range colour from wrapping around in the byte: 1.2 becomes 255,
// and 0.5 becomes 128.
std::uint8_t Channel(float v) {
  return static_cast<std::uint8_t>(std::lround(math::Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(const Color& c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Draws `surface` over the picture at (dx, dy), straight alpha, clipped to the picture.
void Composite(SDL_Surface* surface, ImageRGBA& image, int dx, int dy) {
  // RGBA32 means the bytes lie in the order R, G, B, A on every platform, which the indexing below
  // needs. The converted copy is freed here; the caller still owns `surface`.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return;
  if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    const int ty = dy + y;
    if (ty < 0 || ty >= image.height) continue;
    // Rows are stepped by pitch, because SDL may pad a row beyond its w * 4 bytes.
    const std::uint8_t* row = src + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const int tx = dx + x;
      if (tx < 0 || tx >= image.width) continue;
      const std::uint8_t* s = row + x * 4;
      const int sa = s[3];
      if (sa == 0) continue;
      std::uint8_t* d = &image.pixels[(static_cast<std::size_t>(ty) * image.width + tx) * 4];
      const int da = d[3];
      // Over an empty pixel, or with an opaque source, nothing has to be mixed and the source is
      // copied with its alpha.
      if (da == 0 || sa == 255) {
        std::copy(s, s + 4, d);
        continue;
      }
      // Colours are weighted by their alpha and divided by the resulting one. Source 200 at alpha
      // 128 over 100 at alpha 255: keep is 127, outA is 255, and the channel becomes (200 * 128 +
      // 100 * 127) / 255 = 150. sa is above 0 here, so the divisor is too.
      const int keep = da * (255 - sa) / 255;  // how much of the picture shows through
      const int outA = sa + keep;
      for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * sa + d[c] * keep) / outA);
      d[3] = static_cast<std::uint8_t>(outA);
    }
  }
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

}  // namespace

// A missing font or a failed measurement counts as width 0, so layout carries on.
int TextRasterizer::widthOf(const std::string& text, const TextRun& run, int pixelSize) {
  TTF_Font* font = fonts_.get(run.bold, run.italic, pixelSize);
  int w = 0;
  int h = 0;
  if (font == nullptr || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Tokens never cross a run, so a word in two styles becomes two neighbouring Word tokens that
// layout joins again. A stretch of spaces is one token, each newline its own. Scanning bytes
// cannot split a character, as the bytes for space and newline don't occur inside a UTF-8
// multi-byte sequence.
std::vector<TextRasterizer::Token> TextRasterizer::tokenize(const std::vector<TextRun>& runs, int pixelSize) {
  std::vector<Token> tokens;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string& s = runs[r].text;
    std::size_t i = 0;
    while (i < s.size()) {
      Token t{Token::Kind::Word, static_cast<int>(r), {}};
      std::size_t j = i + 1;
      if (s[i] == '\n') {
        t.kind = Token::Kind::Newline;
      } else if (s[i] == ' ') {
        t.kind = Token::Kind::Space;
        while (j < s.size() && s[j] == ' ') ++j;
      } else {
        while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
      }
      t.text = s.substr(i, j - i);
      if (t.kind != Token::Kind::Newline) t.width = widthOf(t.text, runs[r], pixelSize);
      tokens.push_back(std::move(t));
      i = j;
    }
  }
  return tokens;
}

// Fills the current line with as much of the word as fits and carries on in new lines. Each pass
// either takes characters or opens an empty line, and an empty line takes at least one character,
// so the loop ends.
void TextRasterizer::breakWord(const Token& token, const std::vector<TextRun>& runs,
                               const TextLayoutOptions& options, std::vector<Line>& lines) {
  const TextRun& run = runs[static_cast<std::size_t>(token.run)];
  TTF_Font* font = fonts_.get(run.bold, run.italic, options.pixelSize);
  const int limit = std::max(1, static_cast<int>(options.maxWidth));
  std::string_view rest = token.text;
  while (!rest.empty()) {
    // Fetched anew in each pass, because emplace_back may move the lines and leave an older
    // reference dangling.
    Line& line = lines.back();
    int extent = 0;
    int count = 0;
    const std::string restText(rest);
    if (font != nullptr)
      TTF_MeasureUTF8(font, restText.c_str(), std::max(0, limit - line.width), &extent, &count);
    // SDL_ttf counts characters, while the string is cut in bytes: one fitting "é" is two bytes.
    std::size_t bytes = Utf8::PrefixBytes(rest, static_cast<std::size_t>(std::max(0, count)));
    if (bytes == 0) {
      if (!line.segments.empty()) {
        lines.emplace_back();
        continue;
      }
      bytes = Utf8::CodePointLength(rest, 0);  // not even one fits: it goes alone on its line
    }
    const std::string piece(rest.substr(0, bytes));
    const int width = widthOf(piece, run, options.pixelSize);
    if (!line.segments.empty() && line.segments.back().run == token.run) {
      line.segments.back().text += piece;
    } else {
      line.segments.push_back({piece, token.run});
    }
    line.width += width;
    rest.remove_prefix(bytes);
    // The last piece leaves its line open, so the text that follows continues behind it.
    if (!rest.empty()) lines.emplace_back();
  }
}

// The width of a joined stretch can differ from the sum of its tokens, for instance by kerning, so
// positions are taken from the strings render will draw.
void TextRasterizer::finishLine(Line& line, const std::vector<TextRun>& runs, int pixelSize) {
  int x = 0;
  for (Segment& s : line.segments) {
    s.x = x;
    s.width = widthOf(s.text, runs[static_cast<std::size_t>(s.run)], pixelSize);
    x += s.width;
  }
  line.width = x;
}

TextMetrics TextRasterizer::layout(const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                                   std::vector<Line>& lines) {
  TextMetrics m;
  lines.clear();
  // Line metrics come from the regular font whatever styles a line holds, so the spacing stays
  // even. Without that font the lines stay empty and the width 0, and render produces an empty
  // picture.
  TTF_Font* base = fonts_.get(false, false, options.pixelSize);
  if (base == nullptr) {
    m.fontMissing = true;
    return m;
  }
  m.fontHeight = TTF_FontHeight(base);
  // At least 1, since the line limits below divide by it.
  m.lineHeight = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(base) * options.lineSpacing)));

  const std::vector<Token> tokens = tokenize(runs, options.pixelSize);
  const int limit =
      options.wrap ? std::max(1, static_cast<int>(options.maxWidth)) : std::numeric_limits<int>::max();
  auto add = [&](const Token& t) {
    Line& line = lines.back();
    if (!line.segments.empty() && line.segments.back().run == t.run) {
      line.segments.back().text += t.text;
    } else {
      line.segments.push_back({t.text, t.run});
    }
    line.width += t.width;
  };

  lines.emplace_back();
  // The pointers refer into `tokens`, which is const and doesn't change while they are held.
  std::vector<const Token*> spaces;  // held until the next word shows whether they end a line
  int spacesWidth = 0;
  std::size_t i = 0;
  while (i < tokens.size()) {
    const Token& t = tokens[i];
    if (t.kind == Token::Kind::Newline) {
      // Spaces in front of a typed newline are kept and count towards the line's width, unlike
      // those at a wrapped break.
      for (const Token* s : spaces) add(*s);
      spaces.clear();
      spacesWidth = 0;
      lines.emplace_back();
      ++i;
      continue;
    }
    if (t.kind == Token::Kind::Space) {
      spaces.push_back(&t);
      spacesWidth += t.width;
      ++i;
      continue;
    }
    // A word may be spread over several runs ("+<color=…>100</color>"): it wraps as one.
    std::size_t end = i;
    int wordWidth = 0;
    while (end < tokens.size() && tokens[end].kind == Token::Kind::Word) wordWidth += tokens[end++].width;
    const bool lineHasText = !lines.back().segments.empty();
    // With a limit of 100, a line of 60, a space of 10 and a word of 40 make 110, so the word
    // opens a new line and the space is dropped. A line without text is never left behind this
    // way, which avoids a blank line above an overlong word.
    if (options.wrap && lineHasText && lines.back().width + spacesWidth + wordWidth > limit) {
      lines.emplace_back();
    } else {
      for (const Token* s : spaces) add(*s);
    }
    spaces.clear();
    spacesWidth = 0;
    for (std::size_t k = i; k < end; ++k) {
      // A word that fits as a whole passes through unsplit; for a wider one, just the parts that
      // overrun the line are broken.
      if (options.wrap && lines.back().width + tokens[k].width > limit) {
        breakWord(tokens[k], runs, options, lines);
        m.wordBroken = true;
      } else {
        add(tokens[k]);
      }
    }
    i = end;
  }
  for (const Token* s : spaces) add(*s);  // typed spaces at the very end move the caret

  std::size_t keep = lines.size();
  // The first line needs the font height, each further one a line height. With maxHeight 100, font
  // height 40 and line height 45 that gives 1 + 60 / 45 = 2 lines, 85 pixels high.
  if (options.truncate && options.maxHeight >= m.fontHeight) {
    keep = std::min<std::size_t>(
        keep, 1 + static_cast<std::size_t>((options.maxHeight - m.fontHeight) / m.lineHeight));
  } else if (options.truncate) {
    keep = 1;
  }
  // Applies without truncation too, so that a long text can't outgrow the largest picture. The max
  // with 0 still leaves one line for a very tall font.
  keep = std::min<std::size_t>(
      keep, 1 + static_cast<std::size_t>(std::max(0, kMaxImageSize - m.fontHeight) / m.lineHeight));
  if (keep < lines.size()) {
    m.truncated = true;
    lines.resize(keep);
  }
  // Runs after the cut, so dropped lines don't widen the block.
  for (Line& line : lines) {
    finishLine(line, runs, options.pixelSize);
    m.width = std::max(m.width, line.width);
  }
  m.lineCount = static_cast<int>(lines.size());
  m.height = (m.lineCount - 1) * m.lineHeight + m.fontHeight;
  m.padding = std::clamp(options.outline, 0, Fonts::kMaxOutline);
  // There is always a last line: layout starts with one and keeps at least one. The caret uses the
  // same alignment shift as render: for a block of 200 and a centred last line of 120 it is 40 +
  // 120 = 160.
  const Line& last = lines.back();
  m.caret = {
      std::round(options.alignX * static_cast<float>(m.width - last.width)) + static_cast<float>(last.width),
      static_cast<float>((m.lineCount - 1) * m.lineHeight)};
  return m;
}

TextMetrics TextRasterizer::measure(const std::vector<TextRun>& runs, const TextLayoutOptions& options) {
  std::vector<Line> lines;
  return layout(runs, options, lines);
}

TextMetrics TextRasterizer::render(const std::vector<TextRun>& runs, const TextLayoutOptions& options,
                                   ImageRGBA& image) {
  std::vector<Line> lines;
  const TextMetrics m = layout(runs, options, lines);
  // Marks new pixels in a reused image object, and rises even when the result is empty.
  image.version++;
  const int pad = m.padding;
  // Text of no width gives a 0 by 0 picture without padding. Lines wider than the cap are clipped
  // by Composite.
  image.width = m.width > 0 ? std::min(m.width + 2 * pad, kMaxImageSize) : 0;
  image.height = m.width > 0 ? std::min(m.height + 2 * pad, kMaxImageSize) : 0;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
  if (image.width == 0) return m;

  // Outlines first, all of them, so that no outline covers a neighbouring glyph's fill.
  for (int pass = pad > 0 ? 0 : 1; pass < 2; ++pass) {
    for (std::size_t li = 0; li < lines.size(); ++li) {
      const Line& line = lines[li];
      const int lineX =
          static_cast<int>(std::lround(options.alignX * static_cast<float>(m.width - line.width)));
      const int lineY = static_cast<int>(li) * m.lineHeight;
      for (const Segment& s : line.segments) {
        // Blank stretches have nothing to paint, and their width is already in the x of the
        // segments after them.
        if (s.text.find_first_not_of(' ') == std::string::npos) continue;
        const TextRun& run = runs[static_cast<std::size_t>(s.run)];
        const bool outline = pass == 0;
        TTF_Font* font = fonts_.get(run.bold, run.italic, options.pixelSize, outline ? pad : 0);
        if (font == nullptr) continue;
        // The outline fades with its text: an opaque outline around a run of alpha 0.5 is drawn at
        // 0.5.
        const Color color =
            outline ? options.outlineColor.withAlpha(options.outlineColor.a * run.color.a) : run.color;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.text.c_str(), ToSdl(color));
        if (surface == nullptr) continue;
        const int shift = outline ? pad : 0;  // an outline picture starts `pad` up and left of the glyphs
        // With a padding of 3 the fill starts at 3 + lineX + s.x and the outline at lineX + s.x,
        // which puts the rim evenly around the glyph.
        Composite(surface, image, pad + lineX + s.x - shift, pad + lineY - shift);
        SDL_FreeSurface(surface);
      }
    }
  }
  return m;
}

}  // namespace rp
