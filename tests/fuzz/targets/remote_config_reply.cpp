// The remote configuration's reply, as the client keeps it in its cache file and reads it back for the
// environment asked for.
#include <cstddef>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/device/HttpRemoteConfig.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::HttpRemoteConfigOptions options;
  // The reader sizes its buffer by the cap: the game's megabyte would spend the run on clearing it.
  options.maxReplyBytes = 256 * 1024;
  options.cacheFile = rp::FuzzScratch::Write("remote-config.json", data, size);
  rp::HttpRemoteConfig config(rp::FuzzScratch::SharedEngine().store(), options);
  config.setEnvironmentId("8f4b6d2e-1a3c-4e5f-9b7d-0c2e4a6b8d10");
  config.getJson("Json", "{}");
  return 0;
}
