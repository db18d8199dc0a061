// The built-in ad settings, assets/ads/AdSettingsData.json.
#include <cstddef>
#include <cstdint>

#include "app/scenes/content/AdContent.h"
#include "tests/fuzz/FuzzScratch.h"

// The parsed result is dropped: a finding is a crash or sanitizer report, not a wrong value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::AdContent::Parse(rp::FuzzScratch::Text(data, size));
  return 0;
}
