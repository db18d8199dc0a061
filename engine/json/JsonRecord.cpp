/*
 * Turns JSON text into an object for the record templates to fill, and reports bad input as
 * warnings. ParseObject checks the size, then parses, then checks that the root is an object; the
 * step that fails logs once and returns nothing.
 */
#include "engine/json/JsonRecord.h"

#include "engine/log/Debug.h"

namespace rp {

namespace {
// A hostile document can be wrong everywhere; the line names the first few.
constexpr std::size_t kNamedWrongTypes = 8;
// The parser quotes what it last read, which can be most of a hostile document.
constexpr std::size_t kParseMessageLength = 240;

// The dots are added on top of the cap, so a cut message is 243 bytes long.
std::string Shortened(std::string text) {
  if (text.size() > kParseMessageLength) text = text.substr(0, kParseMessageLength) + "...";
  return text;
}
}  // namespace

std::optional<nlohmann::json> JsonRecord::ParseObject(std::string_view text, const JsonReadOptions& options) {
  // Tested before parsing, so an oversized text costs no parse; one of exactly maxBytes is still
  // read.
  if (text.size() > options.maxBytes) {
    Debug::LogWarning(options.source + ": refused unread, " + std::to_string(text.size()) +
                      " bytes is over the cap of " + std::to_string(options.maxBytes) +
                      "; using the defaults");
    return std::nullopt;
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    Debug::LogWarning(options.source + ": not valid JSON (" + Shortened(e.what()) + "); using the defaults");
    return std::nullopt;
  }
  if (!document.is_object()) {
    reportNotAnObject(options.source);
    return std::nullopt;
  }
  return document;
}

void JsonRecord::reportNotAnObject(const std::string& source) {
  Debug::LogWarning(source + ": not a JSON object; using the defaults");
}

void JsonRecord::reportWrongTypes(const JsonFill& fill, const std::string& source) {
  const auto& wrong = fill.wrongTypes();
  if (wrong.empty()) return;
  std::string line = source + ": read as missing, of the wrong type:";
  // With 11 wrong values, eight are named and the line ends in "and 3 more".
  for (std::size_t i = 0; i < wrong.size() && i < kNamedWrongTypes; ++i) {
    line += (i == 0 ? " " : ", ") + wrong[i];
  }
  if (wrong.size() > kNamedWrongTypes)
    line += " and " + std::to_string(wrong.size() - kNamedWrongTypes) + " more";
  Debug::LogWarning(line);
}

}  // namespace rp
