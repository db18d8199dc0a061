#pragma once

#include "engine/core/EngineSystem.h"

namespace rp {

class Engine;

// Hands the live particles of every effect to the renderer as billboards, once a frame before it draws.
class ParticleBillboards : public EngineSystem {
 public:
  explicit ParticleBillboards(Engine& engine) : engine_(engine) {}
  int order() const override { return 900; }
  void onRender() override;

 private:
  Engine& engine_;
};

}  // namespace rp
