// A recorded session (--replay FILE): a file that comes with a bug report, so from anywhere.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ReplayFile.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto file = rp::ReplayFile::parse(rp::FuzzScratch::Text(data, size), error);
  if (!file) return 0;
  // What was read must write out as a file that reads back the same: a replay is passed on.
  const std::string written = file->text();
  const auto again = rp::ReplayFile::parse(written, error);
  if (!again || again->text() != written) __builtin_trap();
  return 0;
}
