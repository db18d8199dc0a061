#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonRules.h"
#include "engine/json/JsonShape.h"

namespace rp {

// Checks a document against the shape its reader takes and the record's rules: keys the reader does not
// know (a misspelt key is silently ignored), keys it misses, values of the wrong type, values out of
// range, bounds the wrong way round and parallel arrays of unequal length.
class JsonLint {
 public:
  struct Finding {
    JsonRules::Severity severity = JsonRules::Severity::Error;
    std::string path;
    std::string message;
    // "warning: Castle_Helth: unknown key (did you mean Castle_Health?)"
    std::string line() const;
  };

  // `prefix` goes before every path (a document nested in another: "Json.").
  static std::vector<Finding> Check(const nlohmann::json& document, const JsonShape& shape,
                                    const JsonRules& rules, const std::string& prefix = std::string());

  // The listed name closest to a misspelt one (case or at most two edits), or empty.
  static std::string Suggest(const std::string& name, const JsonShape& object);

 private:
  JsonLint(const JsonRules& rules, std::string prefix) : rules_(rules), prefix_(std::move(prefix)) {}

  void object(const nlohmann::json& value, const JsonShape& shape, const std::string& path,
              const std::string& pattern);
  void member(const nlohmann::json* value, const JsonShape& shape, const std::string& path,
              const std::string& pattern);
  void missing(const JsonShape& shape, const std::string& path, const std::string& pattern);
  void number(const nlohmann::json& value, const std::string& path, const std::string& pattern);
  void orders(const nlohmann::json& document);
  void parallel(const nlohmann::json& document);
  void add(JsonRules::Severity severity, const std::string& path, std::string message);

  const JsonRules& rules_;
  std::string prefix_;
  std::vector<Finding> findings_;
};

}  // namespace rp
