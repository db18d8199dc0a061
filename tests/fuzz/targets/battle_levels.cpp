// The battle's levels document, assets/battle/levels.json, read beside the other two shipped ones so that
// what it refers to is there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/scenes/content/BattleContent.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {
const std::string& Shipped(const std::string& name) {
  static const std::string field = rp::FuzzScratch::Asset("battle/field.json");
  static const std::string units = rp::FuzzScratch::Asset("battle/units.json");
  static const std::string levels = rp::FuzzScratch::Asset("battle/levels.json");
  return name == "field.json" ? field : name == "units.json" ? units : levels;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = rp::FuzzScratch::Text(data, size);
  rp::BattleContent::Parse(Shipped("field.json"), Shipped("units.json"), input);
  return 0;
}
