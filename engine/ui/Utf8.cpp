/*
 * Checks and walks UTF-8 text by code point, with ValidLength as the one judge of what is well
 * formed. A byte it rejects counts as a unit of its own, one byte long, so the scans move forward
 * on broken input and counting, prefixes and deletion agree on the boundaries.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace rp {

namespace {

bool Continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Length of a well-formed sequence at `at`, 0 when the bytes there are not one.
std::size_t ValidLength(std::string_view s, std::size_t at) {
  // The byte is read before any bounds check, so `at` must be below s.size().
  const auto c = static_cast<unsigned char>(s[at]);
  std::size_t length = 0;
  std::uint32_t cp = 0;
  if (c < 0x80) return 1;
  // C0 and C1 could only begin overlong two-byte forms; leaving them out here is why the overlong
  // test below covers just lengths 3 and 4.
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (at + length > s.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto d = static_cast<unsigned char>(s[at + i]);
    if (!Continuation(d)) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (d & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not text.
  if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  return length;
}

}  // namespace

std::string Utf8::Sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = ValidLength(text, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so valid text right after a broken lead byte survives. E2 82 at
      // the end of the text becomes two replacement characters.
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (length == 1 && (c < 0x20 || c == 0x7F)) {
      if (c == '\n') out += '\n';
      if (c == '\t') out += ' ';
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::size_t Utf8::CodePointLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const std::size_t length = ValidLength(text, at);
  return length == 0 ? 1 : length;
}

std::size_t Utf8::CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += CodePointLength(text, i)) ++count;
  return count;
}

std::size_t Utf8::PrefixBytes(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) i += CodePointLength(text, i);
  return i;
}

bool Utf8::PopBack(std::string& text) {
  if (text.empty()) return false;
  std::size_t start = text.size() - 1;
  // Step back over continuation bytes, at most three, to the lead byte.
  for (int i = 0; i < 3 && start > 0 && Continuation(static_cast<unsigned char>(text[start])); ++i) --start;
  // The sequence found must reach exactly to the end. For "A" followed by a stray 0x80 the step
  // back lands on "A", whose length 1 is not 2, so only the stray byte is removed.
  if (CodePointLength(text, start) != text.size() - start) start = text.size() - 1;  // a broken tail
  text.erase(start);
  return true;
}

}  // namespace rp
