#pragma once

#include "game/battle/ChestPickUp.h"

namespace rp {

// The gem chest: opened like the gold one, its window offers gems.
class GemsChestPickUp : public ChestPickUp {};

}  // namespace rp
