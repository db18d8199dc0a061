#pragma once

#include <filesystem>
#include <string>

namespace rp {

// The folder of the game's authored content. Unless one is chosen (SetAssetDir, $RAMPARTO_ASSETS) it is
// found beside the executable: ../share/ramparto once installed, assets/ in a build tree (where the
// build links it to the source tree's), so the game runs from wherever it was put.
std::filesystem::path AssetDir();
// Chooses the content folder (--assets, tests); an empty path goes back to finding it.
void SetAssetDir(std::filesystem::path dir);

// Why the game cannot start from AssetDir(), naming the missing folder or documents; empty when
// everything is there.
std::string MissingAssets();

}  // namespace rp
