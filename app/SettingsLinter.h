#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonLint.h"

namespace rp {

// `ramparto lint-settings`: checks a live document (the settings document, the remote ad configuration
// or the mediation file) against the record the game reads it into, before players get it.
class SettingsLinter {
 public:
  enum class Kind { Settings, Ads, Mediation };

  struct Result {
    Kind kind = Kind::Settings;
    std::vector<JsonLint::Finding> findings;
    // Why the document could not be read at all; empty when it was.
    std::string unreadable;

    int count(JsonRules::Severity severity) const;
    // 0 clean or warnings only, 1 errors, 2 unreadable.
    int exitCode() const;
  };

  // "settings", "ads", "mediation".
  static std::optional<Kind> KindNamed(const std::string& name);
  static const char* Describe(Kind kind);
  // The kind whose keys the document uses most; a "Json" entry is the remote ad configuration.
  static Kind Guess(const nlohmann::json& document);

  static Result Lint(std::string_view text, std::optional<Kind> kind);
  // Prints one line per finding and a summary on stdout (unreadable files on stderr); the exit code.
  static int Run(const std::filesystem::path& file, std::optional<Kind> kind);

 private:
  static std::vector<JsonLint::Finding> LintAds(const nlohmann::json& document);
  static std::vector<JsonLint::Finding> LintMediation(const nlohmann::json& document);
  static std::size_t MaxBytes(Kind kind);
};

}  // namespace rp
