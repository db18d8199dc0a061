#include "engine/render/GraphicsContext.h"

#include "engine/render/Renderer.h"

namespace rp {

GraphicsContext::~GraphicsContext() {
  // The owner should have released the renderer while the context was alive; if not, the renderer
  // only forgets its GL objects (they died with the context).
  if (renderer_ != nullptr) renderer_->abandonContext();
}

void GraphicsContext::releaseRenderer() {
  if (renderer_ != nullptr) renderer_->detach();
}

}  // namespace rp
