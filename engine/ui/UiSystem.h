#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace rp {

class Canvas;
class Engine;
struct UiNode;

// Keeps the active canvases and, every frame before the renderer draws, lays them out and fills the
// screen overlay with their quads, back to front.
class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine);

  void add(Canvas& canvas);
  void remove(Canvas& canvas);
  // The canvases with no canvas above them, in drawing order (sort order, then the order enabled).
  std::vector<Canvas*> rootCanvases() const;

  int order() const override { return 100; }
  void onRender() override;

 private:
  void emitCaret(const UiNode& node);

  Engine& engine_;
  std::vector<Ref<Canvas>> canvases_;
};

}  // namespace rp
