#include "game/spells/PoisonWrapper.h"

namespace rp {

void PoisonWrapper::Start() {
  Destroy(gameObject(), kLifetime);
}

}  // namespace rp
