/*
 * Answers the catapult's two level queries by asking the registered object each time, so no level
 * is stored here.
 */
#include "game/catapult/CanonLevels.h"

namespace rp {

Ref<Behaviour> CanonLevels::_source;
float CanonLevels::attackFactor = 1.0f;
const ClassWideFields kClassWideFields(CanonLevels::attackFactor);

void CanonLevels::Register(Behaviour* source) {
  // Turned away before registering because source() makes the same cast: such an object would hold
  // the slot while both levels read 0.
  if (dynamic_cast<Source*>(source) == nullptr) {
    Debug::LogWarning("CanonLevels: the registered object does not tell catapult levels");
    return;
  }
  RegisterInstance(_source, source);
}

const CanonLevels::Source* CanonLevels::source() {
  return dynamic_cast<const Source*>(_source.get());
}

int CanonLevels::currentLevel() {
  const Source* s = source();
  return s != nullptr ? s->upgradeLevel() : 0;
}

int CanonLevels::canonLevel() {
  const Source* s = source();
  return s != nullptr ? s->modelLevel() : 0;
}

}  // namespace rp
