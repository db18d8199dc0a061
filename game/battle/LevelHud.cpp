#include "game/battle/LevelHud.h"

namespace rp {

Ref<LevelHud> LevelHud::Instance;

}  // namespace rp
