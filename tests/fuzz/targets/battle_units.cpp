// The battle's units document, assets/battle/units.json, read beside the other two shipped ones so that
// what it refers to is there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/scenes/content/BattleContent.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = rp::FuzzScratch::Text(data, size);
  rp::BattleContent::Parse(rp::FuzzScratch::Asset("battle/field.json"), input,
                           rp::FuzzScratch::Asset("battle/levels.json"));
  return 0;
}
