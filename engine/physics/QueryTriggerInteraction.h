#pragma once

namespace rp {

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal,  // as Physics::queriesHitTriggers() says (true unless changed)
  Ignore,
  Collide,
};

}  // namespace rp
