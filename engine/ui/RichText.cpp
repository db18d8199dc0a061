/*
 * Splits label markup into runs of one style in a single pass from left to right. Parse walks the
 * bytes, ReadTag recognises a tag at a '<', and RunBuilder collects the text between tags. Open
 * colours form a stack while bold and italic are counted, so tags of different kinds may close in
 * any order. Strip goes through the same parse, so both agree on what is a tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace rp {

namespace {

// Longer than any real tag: past this a '<' is plain text, so a stray '<' never scans the whole text.
constexpr std::size_t kMaxTagLength = 64;

std::string Lower(std::string_view s) {
  std::string out(s);
  // The parameter is unsigned because std::tolower is undefined for negative values, which bytes
  // above 127 can be as plain char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<Color> ParseColorValue(std::string_view value) {
  value = Trim(value);
  // The size check keeps a lone quote from matching itself as both ends, which would make size() -
  // 2 wrap around.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = Trim(value.substr(1, value.size() - 2));
  }
  if (value.empty()) return std::nullopt;
  return value.front() == '#' ? Color::FromHex(value) : Color::FromName(value);
}

struct Tag {
  enum class Kind { OpenColor, CloseColor, OpenBold, CloseBold, OpenItalic, CloseItalic };
  Kind kind;
  Color color;
  std::size_t length;  // bytes of the whole tag, '<' to '>'
};

// The known tag starting at markup[at] (which is '<'), if it is one.
std::optional<Tag> ReadTag(std::string_view markup, std::size_t at) {
  // The limit counts the '<' itself, so the '>' has to be among the 64 bytes starting there.
  const std::size_t limit = std::min(markup.size(), at + kMaxTagLength);
  std::size_t close = std::string_view::npos;
  for (std::size_t i = at + 1; i < limit; ++i) {
    // A second '<' ends the attempt, and Parse then tries that one: in "a < <b>x" the first stays
    // text and the bold tag still works.
    if (markup[i] == '<') return std::nullopt;
    if (markup[i] == '>') {
      close = i;
      break;
    }
  }
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view body = markup.substr(at + 1, close - at - 1);
  const std::size_t length = close - at + 1;
  const std::string name = Lower(Trim(body));
  if (name == "b") return Tag{Tag::Kind::OpenBold, {}, length};
  if (name == "/b") return Tag{Tag::Kind::CloseBold, {}, length};
  if (name == "i") return Tag{Tag::Kind::OpenItalic, {}, length};
  if (name == "/i") return Tag{Tag::Kind::CloseItalic, {}, length};
  if (name == "/color") return Tag{Tag::Kind::CloseColor, {}, length};
  const std::size_t equals = body.find('=');
  if (equals == std::string_view::npos || Lower(Trim(body.substr(0, equals))) != "color") return std::nullopt;
  const auto color = ParseColorValue(body.substr(equals + 1));
  if (!color) return std::nullopt;
  return Tag{Tag::Kind::OpenColor, *color, length};
}

// Writes into the caller's vector, which has to outlive it. Text in the same style as the last run
// is joined to it, so tags that change nothing do not split a run.
class RunBuilder {
 public:
  explicit RunBuilder(std::vector<TextRun>& out) : out_(out) {}
  void append(std::string_view text, const Color& color, bool bold, bool italic) {
    if (text.empty()) return;
    if (!out_.empty()) {
      TextRun& last = out_.back();
      if (last.color == color && last.bold == bold && last.italic == italic) {
        last.text.append(text);
        return;
      }
    }
    out_.push_back({std::string(text), color, bold, italic});
  }

 private:
  std::vector<TextRun>& out_;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, Color base, bool bold, bool italic) {
  std::vector<TextRun> runs;
  RunBuilder builder(runs);
  // The base colour stays at the bottom and is not popped, so colors.back() is valid throughout.
  std::vector<Color> colors{base};
  int boldDepth = 0;
  int italicDepth = 0;
  std::size_t plainStart = 0;
  // Emits the text from plainStart up to `end` in the style current at the time of the call.
  auto flush = [&](std::size_t end) {
    builder.append(markup.substr(plainStart, end - plainStart), colors.back(), bold || boldDepth > 0,
                   italic || italicDepth > 0);
  };
  std::size_t i = 0;
  while (i < markup.size()) {
    if (markup[i] != '<') {
      ++i;
      continue;
    }
    const auto tag = ReadTag(markup, i);
    bool applied = tag.has_value();
    if (tag) {
      // Has to come before the switch, as the text ahead of the tag belongs to the old style. A
      // closer refused below has been flushed up to as well, so plainStart moves to its '<' to
      // avoid emitting that text twice.
      flush(i);
      switch (tag->kind) {
        case Tag::Kind::OpenColor:
          // With a base alpha of 0.5, a tag colour of alpha 0.5 is drawn at 0.25, so a faded label
          // fades its coloured parts too.
          colors.push_back(tag->color.withAlpha(tag->color.a * base.a));
          break;
        case Tag::Kind::CloseColor:
          applied = colors.size() > 1;
          if (applied) colors.pop_back();
          break;
        case Tag::Kind::OpenBold:
          ++boldDepth;
          break;
        case Tag::Kind::CloseBold:
          applied = boldDepth > 0;
          if (applied) --boldDepth;
          break;
        case Tag::Kind::OpenItalic:
          ++italicDepth;
          break;
        case Tag::Kind::CloseItalic:
          applied = italicDepth > 0;
          if (applied) --italicDepth;
          break;
      }
    }
    if (applied) {
      i += tag->length;
      plainStart = i;
    } else {
      // A closer with nothing open stays in the text as written.
      if (tag) plainStart = i;
      // Only the '<' is passed, so the bytes after it are scanned as ordinary text.
      ++i;
    }
  }
  // Emits the tail after the last tag; a tag still open applies to it.
  flush(markup.size());
  return runs;
}

std::string RichText::Strip(std::string_view markup) {
  std::string out;
  for (const TextRun& run : Parse(markup, Color{})) out += run.text;
  return out;
}

}  // namespace rp
