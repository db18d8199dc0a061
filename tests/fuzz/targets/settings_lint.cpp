// `ramparto lint-settings`: any document a maker hands it, of any kind it guesses.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/SettingsLinter.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::SettingsLinter::Lint(rp::FuzzScratch::Text(data, size), std::nullopt);
  return 0;
}
