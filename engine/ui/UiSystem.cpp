/*
 * Keeps the list of canvases and, on each render, builds a fresh UiTree from the root ones and
 * hands every graphic in it the display's overlay to draw into. Nodes are visited in tree order,
 * so the sorting of the roots decides which canvas covers which. Canvases are held by Ref, which
 * can be null, so code that reads the list checks before use.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace rp {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  // Made now rather than on first use: a system made while the engine walks its systems in a phase
  // shifts the walk, and this one would be called twice in that frame.
  engine.system<EventSystem>();
  engine.system<Fonts>();
}

void UiSystem::setTextScale(float scale) {
  // NaN and infinity fall back to 1; 0.5 becomes 1 and 3 becomes 2.
  textScale_ = std::isfinite(scale) ? std::clamp(scale, 1.0f, kMaxTextScale) : 1.0f;
}

void UiSystem::add(Canvas& canvas) {
  // Adding a canvas again keeps its first place in the list, which settles ties in sortOrder.
  const bool known = std::any_of(canvases_.begin(), canvases_.end(),
                                 [&](const Ref<Canvas>& c) { return c.get() == &canvas; });
  if (!known) canvases_.emplace_back(&canvas);
}

void UiSystem::remove(Canvas& canvas) {
  // Entries whose canvas is already gone are swept out on the same pass.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (c == nullptr || c->gameObject() == nullptr) continue;
    Transform* parent = c->transform()->parent();
    // A canvas inside another is drawn as part of it.
    if (parent != nullptr && parent->gameObject()->GetComponentInParent<Canvas>() != nullptr) continue;
    roots.push_back(c);
  }
  // The sort must be stable, or canvases with equal sortOrder could swap places.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return roots;
}

void UiSystem::onRender() {
  if (canvases_.empty() || !engine_.options().screenLayer) return;
  const UiTree tree = UiTree::Build(engine_);
  UiDrawContext context{engine_, engine_.system<Display>().overlay(), textScale_};
  const auto* events = engine_.findSystem<EventSystem>();
  const InputField* editing = events ? events->focusedField() : nullptr;
  const Graphic* caretText = editing ? static_cast<const Graphic*>(editing->textComponent.get()) : nullptr;
  for (const UiNode& node : tree.nodes()) {
    if (node.graphic == nullptr) continue;
    node.graphic->emit(node, context);
    // The caret follows its own text directly, so it lies over that text but under controls drawn
    // later.
    if (caretText != nullptr && node.graphic == caretText) emitCaret(node);
  }
}

void UiSystem::emitCaret(const UiNode& node) {
  // The cast holds because the caller passes only the node whose graphic is the edited field's
  // textComponent.
  const auto* text = static_cast<const Text*>(node.graphic);
  const auto* events = engine_.findSystem<EventSystem>();
  // Blinks twice a second, starting visible when editing starts.
  const double since = engine_.clock().unscaledTime - (events ? events->focusTime() : 0.0);
  // At 2.3 seconds after focus the remainder is 0.3 and the caret shows; at 2.7 it is 0.7 and the
  // caret is left out.
  if (std::fmod(since, 1.0) >= 0.5) return;
  const Color c = text->color;
  ScreenQuad q = node.quad(text->caretRect(),
                           {c.r * node.tint.r, c.g * node.tint.g, c.b * node.tint.b, c.a * node.tint.a});
  engine_.system<Display>().overlay().push_back(std::move(q));
}

}  // namespace rp
