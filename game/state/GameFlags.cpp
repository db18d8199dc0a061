/*
 * Gives the four shared flags their storage, each starting false, and lists them together in one
 * ClassWideFields object.
 */
#include "game/state/GameFlags.h"

#include "engine/core/ClassWideFields.h"

namespace rp {

bool GameFlags::IsGame = false;
bool GameFlags::_isPause = false;
bool GameFlags::isPopUp = false;
bool GameFlags::_isShop = false;
const ClassWideFields kClassWideFields(GameFlags::IsGame, GameFlags::_isPause, GameFlags::isPopUp,
                                       GameFlags::_isShop);

}  // namespace rp
