// The sounds' index, assets/sounds/sounds.json: names and file names of the generated sounds.
#include <cstddef>
#include <cstdint>

#include "app/Assets.h"
#include "app/scenes/content/SoundBank.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::SoundBank::Parse(rp::FuzzScratch::Text(data, size), rp::AssetDir() / "sounds");
  return 0;
}
