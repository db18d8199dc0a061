/*
 * Resets a portrait's tint and switches its tick; either reference may be empty.
 */
#include "game/battle/BossItem.h"

#include "engine/ui/Image.h"

namespace rp {

void BossItem::Check(int value) {
  if (avatar) avatar->color = Color{};
  if (checker) checker->SetActive(value > 0);
}

}  // namespace rp
