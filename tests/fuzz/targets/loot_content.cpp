// The loot document, assets/battle/loot.json.
#include <cstddef>
#include <cstdint>

#include "app/scenes/content/LootContent.h"
#include "tests/fuzz/FuzzScratch.h"

// Returns 0 whatever Parse makes of the document, which lets libFuzzer add the input to its
// corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::LootContent::Parse(rp::FuzzScratch::Text(data, size));
  return 0;
}
