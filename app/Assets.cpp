#include "app/Assets.h"

#include <cstdlib>

namespace rp {

std::filesystem::path AssetDir() {
  if (const char* overridden = std::getenv("RAMPARTO_ASSETS"); overridden != nullptr && *overridden != '\0')
    return overridden;
  return RP_ASSET_DIR;
}

}  // namespace rp
