#pragma once

#include "engine/Engine.h"

namespace rp {

// The catapult upgrade's two levels as the catapult reads them: the number of purchases (it multiplies
// the blast damage) and the model level (it chooses the look of the blast). The upgrade registers itself
// when it wakes; until one is registered, or once it is gone, both read 0 — the first row of its table.
// The catapult-attack research multiplies the blast damage too, by `attackFactor`.
class CanonLevels {
 public:
  // The research's attack for its level over its first attack (1 until the research sets it).
  static float attackFactor;

  class Source {
   public:
    virtual ~Source() = default;
    // Purchases made (the damage multiplier less one) and the model level.
    virtual int upgradeLevel() const = 0;
    virtual int modelLevel() const = 0;
  };

  // `source` must be a behaviour that implements Source; the first one registered is kept while it lives.
  static void Register(Behaviour* source);
  static int currentLevel();
  static int canonLevel();

 private:
  static const Source* source();
  static Ref<Behaviour> _source;
};

}  // namespace rp
