// The remote ad configuration: the "Json" value of the remote configuration, read over the one the ads
// manager has and handed to it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/Engine.h"
#include "engine/device/HttpRemoteConfig.h"
#include "services/ads/Advertisements.h"
#include "services/settings/NewRemote.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {
rp::NewRemote& Remote() {
  static rp::NewRemote* remote = [] {
    rp::FuzzScratch::SharedAds();
    return rp::GameObject::Create("NewRemote")->AddComponent<rp::NewRemote>();
  }();
  return *remote;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rp::NewRemote& remote = Remote();
  rp::HttpRemoteConfigOptions options;
  options.defaults = {{"Json", rp::FuzzScratch::Text(data, size)}};
  remote.service = std::make_shared<rp::HttpRemoteConfig>(rp::FuzzScratch::SharedEngine().store(), options);
  remote.jsnData = rp::FuzzScratch::SharedAds().config();
  remote.ApplyRemoteConfig(rp::RemoteConfigOrigin::Default);
  return 0;
}
