#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class Text;
class UpgradeDetails;

// The research effect of the catapult attack item: it steps through six levels in up to nine cycles
// and shows the attack value listed for the item's level. That value is what the blast does: the
// catapult's damage is multiplied by it over the first listed value.
class UpgradeCatapults : public Behaviour {
 public:
  int _currentLevel = 0;
  int _cycle = 0;
  // The attack shown per research level; past its end the last one.
  std::vector<int> _attack;
  Ref<Text> _attackDisplayText;

  void Start() override;
  void Upgrade();
  // The attack listed for a research level.
  int attackAt(int level) const;

 private:
  void load();
  // Shows the attack of the research's level and hands its share to the catapult.
  void applyAttack();

  Ref<UpgradeDetails> _details;
};

}  // namespace rp
