/*
 * Logs a warning for a requested boost; any spell but kTime2x gets the triple-gold text.
 */
#include "services/ads/AdBoosts.h"

#include "engine/log/Debug.h"

namespace rp {

void NoAdBoosts::UseAdsSpell(int spell) {
  Debug::LogWarning(spell == kTime2x ? "ads: the double-speed boost is not in this build"
                                     : "ads: the triple-gold boost is not in this build");
}

}  // namespace rp
