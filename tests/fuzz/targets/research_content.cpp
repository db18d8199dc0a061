// The research document, assets/upgrades/research.json.
#include <cstddef>
#include <cstdint>

#include "app/scenes/content/ResearchContent.h"
#include "tests/fuzz/FuzzScratch.h"

// Only the text varies between inputs; the name passed with it is fixed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::ResearchContent::Parse(rp::FuzzScratch::Text(data, size), "research.json");
  return 0;
}
