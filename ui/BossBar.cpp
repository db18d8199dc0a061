/*
 * Follows one living boss on the HUD bar, looking for another only once that one is dead or gone.
 * With none found, the panel is hidden and the texts stay untouched.
 */
#include "ui/BossBar.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Boss.h"

namespace rp {

const Boss* BossBar::shownBoss() const {
  return shown_.get();
}

void BossBar::LateUpdate() {
  if (!shown_ || shown_->isdead) {
    shown_ = nullptr;
    for (Boss* boss : FindObjectsOfType<Boss>())
      if (!boss->isdead && boss->_startHealth > 0) {
        shown_ = boss;
        break;
      }
  }
  if (panel) panel->SetActive(static_cast<bool>(shown_));
  if (!shown_) return;
  if (nameText) nameText->text = shown_->displayName;
  if (fill) fill->fillAmount = shown_->healthFraction();
  // Health below zero is written as 0.
  if (healthText)
    healthText->text =
        std::to_string(std::max(shown_->_health, 0)) + " / " + std::to_string(shown_->_startHealth);
}

}  // namespace rp
