#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonFields.h"
#include "engine/json/JsonFill.h"

namespace rp {

struct JsonReadOptions {
  static constexpr std::size_t kDefaultMaxBytes = 1024 * 1024;
  // Names the document in log lines ("remote settings").
  std::string source = "JSON document";
  // Longer documents are refused unread.
  std::size_t maxBytes = kDefaultMaxBytes;
};

// Fills records from JSON documents by field name. Bad input never throws: a document over the cap, one
// that does not parse or is not an object gives one log line, leaves the record untouched and returns
// false; values of the wrong type (ints outside 32 bits included) count as missing and are named
// together in one log line.
class JsonRecord {
 public:
  // Fresh: every listed field the document lacks reads as zero, false, empty.
  template <JsonRecordType T>
  static bool Fill(std::string_view text, T& record, const JsonReadOptions& options = {});
  // Overwrite: fields the document lacks keep their values.
  template <JsonRecordType T>
  static bool Overwrite(std::string_view text, T& record, const JsonReadOptions& options = {});
  // The same on an already parsed value, which must be an object.
  template <JsonRecordType T>
  static bool Fill(const nlohmann::json& object, T& record, JsonFillMode mode, const std::string& source);

  // The document as a JSON object, or nothing (with one log line).
  static std::optional<nlohmann::json> ParseObject(std::string_view text,
                                                   const JsonReadOptions& options = {});

 private:
  static void reportWrongTypes(const JsonFill& fill, const std::string& source);
  static void reportNotAnObject(const std::string& source);
};

template <JsonRecordType T>
bool JsonRecord::Fill(std::string_view text, T& record, const JsonReadOptions& options) {
  const auto document = ParseObject(text, options);
  return document && Fill(*document, record, JsonFillMode::Fresh, options.source);
}

template <JsonRecordType T>
bool JsonRecord::Overwrite(std::string_view text, T& record, const JsonReadOptions& options) {
  const auto document = ParseObject(text, options);
  return document && Fill(*document, record, JsonFillMode::Overwrite, options.source);
}

template <JsonRecordType T>
bool JsonRecord::Fill(const nlohmann::json& object, T& record, JsonFillMode mode, const std::string& source) {
  if (!object.is_object()) {
    reportNotAnObject(source);
    return false;
  }
  JsonFill fill;
  fill.record(record, object, std::string(), mode);
  reportWrongTypes(fill, source);
  return true;
}

}  // namespace rp
