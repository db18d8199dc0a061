// The towers' document, assets/defenders/towers.json.
#include <cstddef>
#include <cstdint>

#include "app/scenes/content/TowerContent.h"
#include "tests/fuzz/FuzzScratch.h"

// What Parse returns is not compared with anything; the run only has to get through it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::TowerContent::Parse(rp::FuzzScratch::Text(data, size));
  return 0;
}
