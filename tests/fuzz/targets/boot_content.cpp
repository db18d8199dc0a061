// The boot screen's document, assets/boot/boot.json.
#include <cstddef>
#include <cstdint>

#include "app/scenes/content/BootContent.h"
#include "tests/fuzz/FuzzScratch.h"

// Parse gets the input as its whole document, with no shipped file read beside it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::BootContent::Parse(rp::FuzzScratch::Text(data, size));
  return 0;
}
