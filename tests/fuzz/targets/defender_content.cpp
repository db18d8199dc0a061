// The defenders' document, assets/defenders/defenders.json.
#include <cstddef>
#include <cstdint>

#include "app/scenes/content/DefenderContent.h"
#include "tests/fuzz/FuzzScratch.h"

// Nothing is kept here between inputs, so a document that fails can be replayed by itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::DefenderContent::Parse(rp::FuzzScratch::Text(data, size));
  return 0;
}
