// The external mediation file: parsed, applied to the started ads manager, and a network picked by it.
#include <cstddef>
#include <cstdint>

#include "services/ads/AdOrder.h"
#include "services/ads/Advertisements.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::Advertisements& ads = rp::FuzzScratch::SharedAds();
  const auto order = rp::AdOrder::Parse(rp::FuzzScratch::Text(data, size));
  if (!order) return 0;
  ads.UpdateSettings(*order);
  ads.UseOrder();
  ads.UsePercent();
  return 0;
}
