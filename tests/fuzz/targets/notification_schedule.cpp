// The notification schedule, notifications.json in the data folder: read as the engine starts, then
// whatever fell due shown and the rest written back.
#include <cstddef>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/device/LocalNotifications.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::Engine& engine = rp::FuzzScratch::SharedEngine();
  rp::FuzzScratch::Write("data/notifications.json", data, size);
  rp::LocalNotifications notifications(engine);
  notifications.onAfterUpdate(0.0f);
  return 0;
}
