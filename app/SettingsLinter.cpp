/*
 * Checks a JSON document against the record shape and rules of its kind and reports what it finds.
 * Run reads the file and prints; Lint does the checking: it parses the text, settles the kind,
 * tests the size and passes the document to the check for that kind. Text that is no JSON object
 * ends early in `unreadable`, while other problems are gathered as findings so that one run shows
 * them together. The exit code is drawn from these two.
 */
#include "app/SettingsLinter.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "app/TextFile.h"
#include "engine/json/JsonRecord.h"
#include "services/ads/AdOrder.h"
#include "services/ads/JsonDatasClass.h"
#include "services/settings/NewJsonDatasClass.h"

namespace rp {

namespace {

using Severity = JsonRules::Severity;
using Finding = JsonLint::Finding;

// Far beyond any document's cap: a bigger file is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

JsonShape ShapeOf(SettingsLinter::Kind kind) {
  switch (kind) {
    case SettingsLinter::Kind::Ads:
      return JsonShape::Of<JsonDatasClass>();
    case SettingsLinter::Kind::Mediation:
      return JsonShape::Of<AdOrder>();
    case SettingsLinter::Kind::Settings:
      break;
  }
  // Settings leaves the switch by its break and ends here, so the function returns a shape on
  // every path.
  return JsonShape::Of<NewJsonDatasClass>();
}

int KnownKeys(const nlohmann::json& document, const JsonShape& shape) {
  int known = 0;
  // Only top-level keys count, and their values are not looked at: a known key with a wrong value
  // still speaks for its kind.
  for (const auto& [key, value] : document.items()) known += shape.member(key) != nullptr ? 1 : 0;
  return known;
}

void Append(std::vector<Finding>& to, std::vector<Finding> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

int SettingsLinter::Result::count(Severity severity) const {
  int n = 0;
  for (const Finding& f : findings) n += f.severity == severity ? 1 : 0;
  return n;
}

int SettingsLinter::Result::exitCode() const {
  // Tested first, because an unreadable document has no findings and would otherwise come out as
  // 0.
  if (!unreadable.empty()) return 2;
  return count(Severity::Error) > 0 ? 1 : 0;
}

std::optional<SettingsLinter::Kind> SettingsLinter::KindNamed(const std::string& name) {
  if (name == "settings") return Kind::Settings;
  if (name == "ads") return Kind::Ads;
  if (name == "mediation") return Kind::Mediation;
  return std::nullopt;
}

const char* SettingsLinter::Describe(Kind kind) {
  switch (kind) {
    case Kind::Ads:
      return "remote ad configuration";
    case Kind::Mediation:
      return "mediation file";
    case Kind::Settings:
      break;
  }
  return "settings document";
}

SettingsLinter::Kind SettingsLinter::Guess(const nlohmann::json& document) {
  // This key settles the kind before any counting, since the record's own keys lie a level below
  // it and would not be counted.
  if (document.contains("Json")) return Kind::Ads;
  Kind best = Kind::Settings;
  int bestKnown = KnownKeys(document, ShapeOf(best));
  for (const Kind kind : {Kind::Ads, Kind::Mediation}) {
    const int known = KnownKeys(document, ShapeOf(kind));
    // Only a higher count wins, so a tie keeps the earlier kind: with 2 settings keys, 5 ads keys
    // and 5 mediation keys the answer is Ads. An empty object scores 0 for each and stays
    // Settings.
    if (known > bestKnown) {
      best = kind;
      bestKnown = known;
    }
  }
  return best;
}

std::size_t SettingsLinter::MaxBytes(Kind kind) {
  return kind == Kind::Mediation ? AdOrder::kMaxBytes : JsonReadOptions::kDefaultMaxBytes;
}

SettingsLinter::Result SettingsLinter::Lint(std::string_view text, std::optional<Kind> kind) {
  Result result;
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number past a double's range
    result.unreadable = fmt::format("not JSON: {}", e.what());
    return result;
  }
  // The checks below look keys up by name, so an array, a number or a bare string stops here.
  if (!document.is_object()) {
    result.unreadable = fmt::format("not a JSON object but {}", document.type_name());
    return result;
  }
  // A kind given by the caller wins over the guess, even when the keys suggest another.
  result.kind = kind.value_or(Guess(document));
  // The cap depends on the kind, so it can be tested only now. A document of exactly the cap
  // passes, and one over it is still checked further, so its other findings show too.
  if (text.size() > MaxBytes(result.kind))
    result.findings.push_back({Severity::Error, "",
                               fmt::format("{} bytes: the game refuses documents over {} bytes", text.size(),
                                           MaxBytes(result.kind))});
  switch (result.kind) {
    case Kind::Settings:
      Append(result.findings, JsonLint::Check(document, ShapeOf(Kind::Settings), NewJsonDatasClass::Rules()));
      break;
    case Kind::Ads:
      Append(result.findings, LintAds(document));
      break;
    case Kind::Mediation:
      Append(result.findings, LintMediation(document));
      break;
  }
  return result;
}

// The remote configuration as tools/serve-live keeps it ({"Json": the record, as an object or as JSON
// text}), or the record on its own.
std::vector<Finding> SettingsLinter::LintAds(const nlohmann::json& document) {
  const auto json = document.find("Json");
  // Without the wrapper the document is itself the record, and its findings carry plain key names.
  if (json == document.end()) return JsonLint::Check(document, ShapeOf(Kind::Ads), JsonDatasClass::Rules());
  std::vector<Finding> findings;
  for (const auto& [key, value] : document.items())
    if (key != "Json") findings.push_back({Severity::Warning, key, "not read: the game reads only \"Json\""});
  nlohmann::json record = *json;
  if (json->is_string()) {
    // Parsed with exceptions off: broken text comes back as a discarded value and becomes a
    // finding, because the outer document was readable.
    record = nlohmann::json::parse(json->get<std::string>(), nullptr, false);
    if (record.is_discarded()) {
      findings.push_back(
          {Severity::Error, "Json", "not valid JSON text: the ad configuration is not applied"});
      return findings;
    }
  }
  // Also catches text that is valid JSON but not an object, such as "3" or "[]".
  if (!record.is_object()) {
    findings.push_back({Severity::Error, "Json", "not a JSON object: the ad configuration is not applied"});
    return findings;
  }
  // The prefix places a finding inside the wrapper: a key `a` of the record is reported under
  // `Json.a`.
  Append(findings, JsonLint::Check(record, ShapeOf(Kind::Ads), JsonDatasClass::Rules(), "Json."));
  return findings;
}

std::vector<Finding> SettingsLinter::LintMediation(const nlohmann::json& document) {
  std::vector<Finding> findings = JsonLint::Check(document, ShapeOf(Kind::Mediation), AdOrder::Rules());
  // The rules check the document key by key; the game's own reader is then run on the same
  // content, turned back into text because it takes text.
  const auto order = AdOrder::Parse(document.dump());
  if (!order) {
    // The reader refuses a file on the errors above; this says so should the two ever part.
    const bool told = std::any_of(findings.begin(), findings.end(),
                                  [](const Finding& f) { return f.severity == Severity::Error; });
    if (!told) findings.push_back({Severity::Error, "", "the game refuses this file"});
    return findings;
  }
  if (!document.contains("advertisers")) return findings;  // the built-in networks stay
  const bool byWeight = order->rewardedMediation == SupportedMediation::PercentMediation;
  // One network with a value other than 0 is enough. Which field counts follows the file's
  // rewarded mediation: the weight under PercentMediation, otherwise the order.
  for (const MediationSettings& m : order->advertisers)
    if ((byWeight ? m.rewardedSettings.weightAndroid : m.rewardedSettings.orderAndroid) != 0) return findings;
  findings.push_back({Severity::Warning, "advertisers",
                      fmt::format("no network has a rewarded {}Android: no rewarded video is shown",
                                  byWeight ? "weight" : "order")});
  return findings;
}

int SettingsLinter::Run(const std::filesystem::path& file, std::optional<Kind> kind) {
  std::string error;
  // This cap only bounds what is read into memory. The limit for the document's kind is applied in
  // Lint, where going over it is a finding.
  const std::optional<std::string> text = TextFile::Read(file, kMaxFileBytes, error);
  if (!text) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    // The same code as for text that is not a JSON object, so a caller sees one value for a file
    // that could not be checked.
    return 2;
  }
  const Result result = Lint(*text, kind);
  if (!result.unreadable.empty()) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), result.unreadable.c_str());
    return 2;
  }
  for (const Finding& f : result.findings) std::printf("%s\n", f.line().c_str());
  const int errors = result.count(Severity::Error);
  const int warnings = result.count(Severity::Warning);
  // The summary names the kind used, which shows a wrong guess. One error and two warnings read "1
  // error, 2 warnings".
  std::printf("%s: %s: %s\n", file.c_str(), Describe(result.kind),
              errors + warnings == 0 ? "clean"
                                     : fmt::format("{} error{}, {} warning{}", errors, errors == 1 ? "" : "s",
                                                   warnings, warnings == 1 ? "" : "s")
                                           .c_str());
  return result.exitCode();
}

}  // namespace rp
