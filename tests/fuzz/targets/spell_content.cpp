// The spells' document, assets/spells/spells.json.
#include <cstddef>
#include <cstdint>

#include "app/scenes/content/SpellContent.h"
#include "tests/fuzz/FuzzScratch.h"

// A zero-length input reaches Parse as an empty string, so that case is run too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::SpellContent::Parse(rp::FuzzScratch::Text(data, size));
  return 0;
}
