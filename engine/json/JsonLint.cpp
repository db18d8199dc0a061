/*
 * Compares a parsed document with the shape its reader expects and gathers readable findings.
 * Check starts a recursive walk at member, which reports mistyped values itself and hands absent
 * keys, objects and numbers to the other methods; ordering and array-length rules span several
 * keys, so they run after the walk and only on an object. The walk carries two paths: one with
 * real indices for messages, and a pattern with "[]" for looking up rules.
 */
#include "engine/json/JsonLint.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace rp {

namespace {

using Severity = JsonRules::Severity;

std::string Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

// The value at a dotted path of plain members, or null.
const nlohmann::json* Find(const nlohmann::json& document, const std::string& path) {
  const nlohmann::json* at = &document;
  std::size_t from = 0;
  while (at != nullptr) {
    const std::size_t dot = path.find('.', from);
    const std::string key = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    // Stepping into something that is not an object gives end(), the same as an absent key, so a
    // path that runs through a number yields null instead of an exception.
    const auto it = at->is_object() ? at->find(key) : at->end();
    at = it == at->end() ? nullptr : &*it;
    if (dot == std::string::npos) break;
    from = dot + 1;
  }
  return at;
}

// Levenshtein distance kept in a single row: before round i, row[j] is the cost of turning the
// first i - 1 characters of a into the first j of b. "Helth" to "Health" costs 1, one insertion.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The next column needs this old value as its upper-left neighbour, so it is saved before
      // row[j] is overwritten.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, and a plain char holding a UTF-8 byte can be negative.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// What a missing key of this shape reads as.
std::string ZeroOf(const JsonShape& shape) {
  if (shape.kind != JsonShape::Kind::Value) return "empty";
  if (shape.expected == "a boolean") return "false";
  if (shape.expected == "a string") return "empty";
  return "0";
}

// Whole numbers as they are written in a document: 1000000, not 1e+06.
std::string Number(double value) {
  // From 1e15 up, whole numbers take the short form too: 1e20 prints as 1e+20 instead of 21
  // digits.
  if (std::floor(value) == value && std::fabs(value) < 1e15) return fmt::format("{:.0f}", value);
  return fmt::format("{:g}", value);
}

}  // namespace

std::string JsonLint::Finding::line() const {
  const char* word = severity == Severity::Error ? "error" : "warning";
  return path.empty() ? fmt::format("{}: {}", word, message) : fmt::format("{}: {}: {}", word, path, message);
}

std::vector<JsonLint::Finding> JsonLint::Check(const nlohmann::json& document, const JsonShape& shape,
                                               const JsonRules& rules, const std::string& prefix) {
  JsonLint lint(rules, prefix);
  // The root goes through member like any other value, so a document of the wrong kind becomes an
  // ordinary wrong-type finding with no key path.
  lint.member(&document, shape, std::string(), std::string());
  if (document.is_object()) {
    lint.orders(document);
    lint.parallel(document);
  }
  return std::move(lint.findings_);
}

std::string JsonLint::Suggest(const std::string& name, const JsonShape& object) {
  std::string best;
  // Starting at 3 lets only distances up to 2 win, and the strict comparison below keeps the
  // earlier listed key on a tie.
  std::size_t bestDistance = 3;
  for (const auto& [key, shape] : object.members) {
    if (Lower(key) == Lower(name)) return key;
    const std::size_t distance = EditDistance(name, key);
    // The half-length bound stops short keys from matching almost anything: a six-letter key
    // allows two edits, a five-letter key one, and a three-letter key none beyond a difference in
    // case.
    if (distance < bestDistance && distance < key.size() / 2) {
      bestDistance = distance;
      best = key;
    }
  }
  return best;
}

void JsonLint::add(Severity severity, const std::string& path, std::string message) {
  // The prefix is added only here, so callers pass bare paths and rule lookups do not see it.
  findings_.push_back({severity, prefix_ + path, std::move(message)});
}

void JsonLint::object(const nlohmann::json& value, const JsonShape& shape, const std::string& path,
                      const std::string& pattern) {
  for (const auto& [key, memberShape] : shape.members) {
    const auto found = value.find(key);
    member(found == value.end() ? nullptr : &*found, memberShape, Join(path, key), Join(pattern, key));
  }
  // The loop above visits only keys the shape lists, so extra keys in the document need this
  // second pass.
  for (const auto& [key, memberValue] : value.items()) {
    if (shape.member(key) != nullptr) continue;
    const std::string suggestion = Suggest(key, shape);
    add(Severity::Warning, Join(path, key),
        suggestion.empty() ? "unknown key: the game ignores it"
                           : fmt::format("unknown key (did you mean {}?)", suggestion));
  }
}

void JsonLint::member(const nlohmann::json* value, const JsonShape& shape, const std::string& path,
                      const std::string& pattern) {
  // A null pointer means the key is absent; a JSON null is a present value and goes to the type
  // check.
  if (value == nullptr) return missing(shape, path, pattern);
  if (!shape.accepts(*value)) {
    add(Severity::Error, path,
        fmt::format("wrong type: {} expected, found {}{}", shape.expected, value->type_name(),
                    rules_.missingReadsAsZero ? " (it reads as if missing)" : ""));
    // Nothing below a mistyped value is visited, so it gives one finding instead of one for each
    // listed member.
    return;
  }
  switch (shape.kind) {
    case JsonShape::Kind::Object:
      return object(*value, shape, path, pattern);
    case JsonShape::Kind::Array:
      // A non-empty array needs the shape's one element entry. For advertisers[2] the pattern
      // becomes advertisers[], so one rule covers each element while the message keeps the index.
      for (std::size_t i = 0; i < value->size(); ++i)
        member(&(*value)[i], shape.element.front(), fmt::format("{}[{}]", path, i), pattern + "[]");
      return;
    case JsonShape::Kind::Value:
      if (value->is_number()) number(*value, path, pattern);
      return;
  }
}

void JsonLint::missing(const JsonShape& shape, const std::string& path, const std::string& pattern) {
  // This test comes before the recursion, so an unused entry that names an object also silences
  // the members below it.
  if (!rules_.missingReadsAsZero ||
      std::find(rules_.unused.begin(), rules_.unused.end(), pattern) != rules_.unused.end())
    return;
  if (shape.kind == JsonShape::Kind::Object) {
    // An absent object gets no finding of its own; its members are reported one by one, each
    // against its own limit.
    for (const auto& [key, memberShape] : shape.members)
      missing(memberShape, Join(path, key), Join(pattern, key));
    return;
  }
  const JsonRules::Limit* limit = rules_.limit(pattern);
  // True when 0 itself breaks the limit: with 1 to 100 the missing key takes the limit's severity
  // and reason, while with 0 to 100 it gets the plain warning below.
  if (limit != nullptr && (limit->min > 0.0 || limit->max < 0.0))
    return add(limit->severity, path, "missing: reads as 0; " + limit->why);
  add(Severity::Warning, path, "missing: reads as " + ZeroOf(shape));
}

void JsonLint::number(const nlohmann::json& value, const std::string& path, const std::string& pattern) {
  const JsonRules::Limit* limit = rules_.limit(pattern);
  if (limit == nullptr) return;
  const double v = value.get<double>();
  // Both bounds are inclusive: with 1 to 100, 100 passes and 100.5 is reported.
  if (v >= limit->min && v <= limit->max) return;
  add(limit->severity, path,
      fmt::format("{} is outside {} to {}: {}", Number(v), Number(limit->min), Number(limit->max),
                  limit->why));
}

void JsonLint::orders(const nlohmann::json& document) {
  for (const JsonRules::Order& order : rules_.orders) {
    const nlohmann::json* low = Find(document, order.low);
    const nlohmann::json* high = Find(document, order.high);
    // Only two present numbers are compared; an absent bound is not taken as 0 here.
    if (low == nullptr || high == nullptr || !low->is_number() || !high->is_number()) continue;
    if (low->get<double>() <= high->get<double>()) continue;
    add(Severity::Error, order.low,
        fmt::format("{} is above {} ({}): the range is the wrong way round", Number(low->get<double>()),
                    order.high, Number(high->get<double>())));
  }
}

void JsonLint::parallel(const nlohmann::json& document) {
  for (const std::vector<std::string>& group : rules_.parallel) {
    std::vector<std::string> lengths;
    std::size_t first = 0;
    bool equal = true;
    for (const std::string& path : group) {
      const nlohmann::json* array = Find(document, path);
      if (array != nullptr && !array->is_array()) continue;  // a wrong type is reported already
      if (array == nullptr && !rules_.missingReadsAsZero) continue;
      // An absent array reads as empty, so a group with one list of 3 and one absent list is a
      // mismatch.
      const std::size_t size = array == nullptr ? 0 : array->size();
      // lengths stays empty until an array is counted, so the reference size comes from that one
      // even when earlier paths were skipped.
      if (lengths.empty()) first = size;
      equal = equal && size == first;
      lengths.push_back(fmt::format("{} {}", path, size));
    }
    if (!equal)
      add(Severity::Error, group.front(),
          fmt::format("arrays read side by side differ in length ({})", fmt::join(lengths, ", ")));
  }
}

}  // namespace rp
