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

  // The player's text size, 1 to kMaxTextScale times every text's own size. A text grows only as far as
  // it still fits its rectangle, so layouts hold; below that it keeps its own size.
  static constexpr float kMaxTextScale = 2.0f;
  void setTextScale(float scale);
  float textScale() const { return textScale_; }

  int order() const override { return 100; }
  void onRender() override;

 private:
  void emitCaret(const UiNode& node);

  Engine& engine_;
  std::vector<Ref<Canvas>> canvases_;
  float textScale_ = 1.0f;
};

}  // namespace rp
