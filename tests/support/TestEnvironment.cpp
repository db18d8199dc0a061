// Every test program draws with SDL's offscreen driver and plays sound on its dummy driver unless the
// caller chose otherwise, and reads the source tree's content, however the program is started (ctest, a
// debugger, by hand).
#include <cstdlib>

#include "app/Assets.h"

namespace {
const bool kDriversChosen = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  rp::SetAssetDir(RP_ASSET_DIR);
  return true;
}();
}  // namespace

// Mesa's software driver (llvmpipe) keeps the sample buffers of a multisampled surface after the
// surface is destroyed; glibc's newlocale keeps its copy of LOCPATH's folder list (the locale tests set
// LOCPATH). Both leaks are the libraries', not ours. Built in so that they hold however the test program
// is started.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:__argz_add_sep\n";
}
