// The country lookup's reply.
#include <cstddef>
#include <cstdint>

#include "services/settings/Locating.h"
#include "tests/fuzz/FuzzScratch.h"

// The input takes the place of the reply body, so this target sends no request itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::Locating::ReadReply(rp::FuzzScratch::Text(data, size));
  return 0;
}
