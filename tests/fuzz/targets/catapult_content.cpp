// The catapult's document, assets/catapult/catapult.json.
#include <cstddef>
#include <cstdint>

#include "app/scenes/content/CatapultContent.h"
#include "tests/fuzz/FuzzScratch.h"

// The file name is the same for every input; the text comes from memory, not that file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::CatapultContent::Parse(rp::FuzzScratch::Text(data, size), "catapult.json");
  return 0;
}
