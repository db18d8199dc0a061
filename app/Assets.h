#pragma once

#include <filesystem>

namespace rp {

// The folder of the game's authored content: $RAMPARTO_ASSETS when set, else the one of the build.
std::filesystem::path AssetDir();

}  // namespace rp
