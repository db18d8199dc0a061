/*
 * Fills a boot screen struct from JSON text, starting from its built-in values so that text which
 * does not parse leaves them as they are.
 */
#include "app/scenes/content/BootContent.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "app/scenes/content/ContentReader.h"

namespace rp {

namespace {
constexpr std::size_t kMaxDocument = 64u << 10;
const char* const kSource = "boot screen";
}  // namespace

BootContent BootContent::Parse(const std::string& json) {
  BootContent c;
  const auto parsed =
      ContentReader::ParseObject(json, kMaxDocument, kSource, "boot.json", "; using the default boot screen");
  if (!parsed) return c;
  const ContentReader r(kSource, "boot.json");
  c.loadTime = r.integer(*parsed, "loadTime", c.loadTime, 1, 60);
  const nlohmann::json* tips = r.list(*parsed, "tips");
  if (tips == nullptr) return c;
  std::vector<std::string> read;
  for (const auto& tip : *tips) {
    if (tip.is_string() && !tip.get<std::string>().empty()) read.push_back(tip.get<std::string>());
  }
  // Empty texts count as left out too: of "a", "" and 5 only "a" is read, and 1 against 3 gives
  // the warning.
  if (read.size() != tips->size()) r.warn("tips should be texts; the others were left out");
  // An empty list, or one with no usable tip, leaves the built-in tip, so the list never ends up
  // empty.
  if (!read.empty()) c.tips = std::move(read);
  return c;
}

BootContent BootContent::Load(const std::filesystem::path& dir) {
  return Parse(ContentReader::ReadFile(dir / "boot" / "boot.json", kMaxDocument, kSource));
}

}  // namespace rp
