// ramparto.conf in the data folder: the live services' addresses and the country lookup's key.
#include <cstddef>
#include <cstdint>

#include "app/LiveSettings.h"
#include "services/settings/LiveAddresses.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::FuzzScratch::Write(rp::LiveSettings::kFileName, data, size);
  rp::LiveAddresses addresses(rp::FuzzScratch::SharedEngine());
  rp::LiveSettings::Install(addresses, {}, rp::FuzzScratch::Folder(), false);
  return 0;
}
