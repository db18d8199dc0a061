#pragma once

namespace rp {

// A thing on the field that a tap collects: the gold and gem pickups that bosses drop derive from it
// (next to Behaviour), and the tap attack finds them on the collider it hits.
class TapPickup {
 public:
  virtual ~TapPickup() = default;
  virtual void Pickup() = 0;
};

}  // namespace rp
