/*
 * Accepts a touched part only when it carries the tag of its own unit's kind.
 */
#include "game/battle/Damageable.h"

namespace rp {

Damageable* Damageable::Body(const Component& part) {
  Damageable* unit = Of(part);
  if (unit == nullptr) return nullptr;
  const Kind kind = unit->kind();
  const char* tag = kind == Kind::Enemy ? kEnemyTag : kind == Kind::Boss ? kBossTag : kWarriorTag;
  return part.CompareTag(tag) ? unit : nullptr;
}

}  // namespace rp
