#pragma once

namespace rp {

// The rampage's own research upgrade (a longer rampage), as the research calls it. The spells' Rampage
// implements it; a research item whose effect object carries none has no effect yet.
class RampageUpgrade {
 public:
  virtual ~RampageUpgrade() = default;
  virtual void Upgrade() = 0;
};

}  // namespace rp
