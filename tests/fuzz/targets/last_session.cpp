// The saved "LastSession" text: the local time of the last save point, read back to count the time away.
#include <cstddef>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "game/state/TimeLastSession.h"
#include "services/save/SaveKeys.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {
rp::TimeLastSession& Clock() {
  static rp::TimeLastSession* clock = [] {
    rp::FuzzScratch::SharedEngine();
    return rp::GameObject::Create("TimeLastSession")->AddComponent<rp::TimeLastSession>();
  }();
  return *clock;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::TimeLastSession& clock = Clock();
  rp::PlayerPrefs::SetString(rp::keys::kLastSession, rp::FuzzScratch::Text(data, size));
  clock.CheckTime();
  // A save point, as the game makes at every pause: otherwise the store's journal grows by every input.
  rp::FuzzScratch::SharedEngine().savePoint();
  return 0;
}
