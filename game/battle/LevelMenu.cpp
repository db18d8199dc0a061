#include "game/battle/LevelMenu.h"

namespace rp {

Ref<LevelMenu> LevelMenu::Instance;

}  // namespace rp
