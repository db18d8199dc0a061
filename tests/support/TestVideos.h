#pragma once

#include "services/ads/Advertisements.h"

namespace rp::test {

// Installs the real ads manager over one simulated network that has a video ready at once, every time,
// and starts it. Its videos play on the game scene's video card.
Advertisements& InstallTestVideos(Engine& engine, SupportedAdvertisers network = SupportedAdvertisers::Admob,
                                  float videoSeconds = 2.0f);

}  // namespace rp::test
