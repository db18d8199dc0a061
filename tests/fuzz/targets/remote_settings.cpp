// The remote settings document (GetData's reply) applied over the game's settings record. The pictures it
// names are asked for but never fetched: the engine is not stepped, and the requests are dropped.
#include <cstddef>
#include <cstdint>

#include "engine/Engine.h"
#include "services/settings/GetIds.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {
rp::GetIds& Record() {
  static rp::GetIds* ids = [] {
    rp::FuzzScratch::SharedEngine();
    return rp::GameObject::Create("GetIds")->AddComponent<rp::GetIds>();
  }();
  return *ids;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::GetIds& ids = Record();
  // Each document gets every first-time path: the notification, the promotion, the update check.
  rp::GetIds::isAlreadyOpen = rp::GetIds::isAlreadySend = rp::GetIds::isAlreadyCreate = false;
  ids.applyDocument(rp::FuzzScratch::Text(data, size));
  ids.StopAllCoroutines();
  return 0;
}
