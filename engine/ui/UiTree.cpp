/*
 * Lays out canvases and the controls under them as nodes, each with its matrix to the screen and
 * the tint and flags inherited from above. Build walks the active canvases depth first into a flat
 * list; Resolve lays out just one object's line of parents with the same rule. Both go from the
 * top down, because a node needs its parent's finished result. The list is in drawing order, so
 * raycast reads it backwards to find the front control, and selectableAt climbs the parent indices
 * from there.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include <glm/mat3x3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWindow.h"

namespace rp {

namespace {

// glm indexes matrices by column, so m[2] is the offset: it moves points, whose third component is
// 1, and leaves directions, with 0, alone.
glm::mat3 Translate(Vector2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// Scales first, then turns counter-clockwise: 90 degrees with scale (2, 1) takes (1, 0) to (0, 2).
glm::mat3 RotateScale(float degrees, Vector2 scale) {
  const float r = degrees * math::kDeg2Rad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
  return m;
}

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// What one class of component is to the layout. Found once per class: a dynamic_cast walks the class
// tree comparing names, and on-field controls resolve their lines of parents every frame.
struct UiKinds {
  bool rect = false;
  bool graphic = false;
  bool selectable = false;
  bool window = false;
  bool group = false;
  bool canvas = false;
};

// The cache is per thread, so it needs no lock. The returned reference stays valid as the map
// grows, since unordered_map does not move its elements when it rehashes.
const UiKinds& KindsOf(Component& c) {
  thread_local std::unordered_map<const std::type_info*, UiKinds> known;
  const std::type_info* type = &typeid(c);
  if (auto found = known.find(type); found != known.end()) return found->second;
  UiKinds k;
  k.rect = dynamic_cast<UiRect*>(&c) != nullptr;
  k.graphic = dynamic_cast<Graphic*>(&c) != nullptr;
  k.selectable = dynamic_cast<Selectable*>(&c) != nullptr;
  k.window = dynamic_cast<UiWindow*>(&c) != nullptr;
  k.group = dynamic_cast<CanvasGroup*>(&c) != nullptr;
  k.canvas = dynamic_cast<Canvas*>(&c) != nullptr;
  return known.emplace(type, k).first->second;
}

// Finds the UI parts of an object in one pass over its components.
void Scan(UiNode& node, GameObject& object) {
  node.object = &object;
  for (const auto& c : object.components()) {
    if (c->destroyed()) continue;
    Component* raw = c.get();
    const UiKinds& k = KindsOf(*raw);
    // The first live component of each kind wins. The plain casts rely on KindsOf having checked
    // the class.
    if (!node.rect && k.rect) node.rect = static_cast<UiRect*>(raw);
    if (!node.graphic && k.graphic) node.graphic = static_cast<Graphic*>(raw);
    if (!node.selectable && k.selectable) node.selectable = static_cast<Selectable*>(raw);
    if (!node.window && k.window) node.window = static_cast<UiWindow*>(raw);
    if (!node.group && k.group) node.group = static_cast<CanvasGroup*>(raw);
  }
}

bool HasCanvas(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (!c->destroyed() && KindsOf(*c).canvas) return true;
  }
  return false;
}

// Turns 350 into -10, the same turn taken the short way; 180 stays as it is.
float TurnOf(const GameObject& object) {
  const float z = object.transform()->localEulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

// Lays `node` (already scanned) out inside `parent`; null parent: `node` is a canvas of `screen`.
void LayOut(UiNode& node, const UiNode* parent, Vector2 screen, const EventSystem* events) {
  GameObject& object = *node.object;
  if (parent != nullptr) {
    node.pendingScaleTarget = parent->pendingScaleTarget;
    node.pendingScale = parent->pendingScale;
  }
  // The window's scale belongs to scaleTargetRect, which may lie further down, so target and scale
  // travel from parent to child until that rectangle turns up. A window inside another replaces
  // what it inherited.
  if (node.window) {
    node.pendingScaleTarget = node.window->scaleTargetRect();
    node.pendingScale = node.window->visualScale();
  }
  float windowScale = 1.0f;
  // Applied at the target alone; the controls below it get the scale through toScreen.
  if (node.rect != nullptr && node.rect == node.pendingScaleTarget) {
    windowScale = node.pendingScale;
    node.pendingScaleTarget = nullptr;
  }
  if (parent == nullptr) {
    const auto* canvas = object.GetComponent<Canvas>();
    const float s = canvas ? canvas->scaleFactor(screen) : 1.0f;
    // At scale 0.5 a 960 × 540 screen becomes 1920 × 1080 units. The canvas rectangle then starts
    // at (-960, -540), and its origin maps to pixel (480, 270).
    const Vector2 size = screen / s;
    node.canvasScale = s;
    node.local = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    node.toScreen = Translate(screen * 0.5f) * RotateScale(0.0f, Vector2(s));
  } else {
    // An object without a UiRect keeps these values: the parent's whole rectangle, with the pivot
    // in the middle.
    Vector2 pivotAt = parent->local.center();
    Vector2 size = parent->local.size();
    Vector2 pivot(0.5f);
    if (node.rect) {
      node.rect->layoutIn(parent->local, pivotAt, size);
      pivot = node.rect->pivot;
    }
    const Vector3 scale = object.transform()->localScale();
    // Passed on unchanged, so it leaves out the scales of Transforms and windows.
    node.canvasScale = parent->canvasScale;
    // Pivot (0, 1) with size 200 × 50 gives a rectangle from (0, -50) to (200, 0).
    node.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Applied right to left: scale and turn about the pivot, move the pivot to its place in the
    // parent, then go through the parent's matrix. Turning after the move would swing the control
    // around the parent's origin.
    node.toScreen = parent->toScreen * Translate(pivotAt) *
                    RotateScale(TurnOf(object), Vector2(scale.x, scale.y) * windowScale);
    node.tint = parent->tint;
    node.interactable = parent->interactable;
    node.closing = parent->closing;
    node.blocksRaycasts = parent->blocksRaycasts;
  }
  node.screenHeight = screen.y;
  // Alphas multiply on the way down, so 0.5 inside 0.5 gives 0.25. The flags are joined with
  // "and", so an inner group cannot allow what an outer one forbids.
  if (node.group) {
    node.tint.a *= node.group->alpha;
    node.interactable = node.interactable && node.group->interactable;
    node.blocksRaycasts = node.blocksRaycasts && node.group->blocksRaycasts;
  }
  if (node.window) {
    node.tint.a *= node.window->visualAlpha();
    node.closing = node.closing || node.window->closing();
  }
  // Comes after the group step because the disabled look depends on the flag settled there.
  // Disabled wins over pressed, and children inherit the tint, so a button's label changes with
  // it. The selectable's own flag affects just the colour here; node.interactable stays as the
  // groups left it.
  if (const Selectable* s = node.selectable; s != nullptr && s->transition == Transition::ColorTint) {
    if (!s->interactable || !node.interactable) {
      node.tint = Multiply(node.tint, s->disabledColor);
    } else if (events != nullptr && events->isPressed(*s)) {
      node.tint = Multiply(node.tint, s->pressedColor);
    }
  }
}

}  // namespace

// Without a UiSystem the tree is empty; without an EventSystem only the pressed tint is lost.
UiTree UiTree::Build(Engine& engine) {
  const Display& display = engine.system<Display>();
  const Vector2 screen(static_cast<float>(display.width()), static_cast<float>(display.height()));
  const auto* ui = engine.findSystem<UiSystem>();
  return UiTree(ui ? ui->rootCanvases() : std::vector<Canvas*>{}, screen, engine.findSystem<EventSystem>());
}

UiTree::UiTree(const std::vector<Canvas*>& roots, Vector2 screenSize, const EventSystem* events)
    : screen_(screenSize) {
  for (std::size_t i = 0; i < roots.size(); ++i) {
    GameObject* object = roots[i]->gameObject();
    if (object == nullptr || !object->activeInHierarchy()) continue;
    // The canvas index is the place in `roots`, counting the inactive canvases skipped above.
    visit(*object, -1, static_cast<int>(i), events);
  }
}

void UiTree::visit(GameObject& object, int parent, int canvas, const EventSystem* events) {
  UiNode node;
  Scan(node, object);
  node.parent = parent;
  node.canvas = canvas;
  // The pointer into nodes_ serves this call only: later push_backs may move the storage, which is
  // why children are given an index.
  LayOut(node, parent >= 0 ? &nodes_[static_cast<std::size_t>(parent)] : nullptr, screen_, events);
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(node);
  // A nested canvas lays out as an ordinary child of its parent.
  for (Transform* child : object.transform()->children()) {
    GameObject* c = child->gameObject();
    // activeSelf is enough, since the root was checked with activeInHierarchy and each level below
    // is checked on the way down.
    if (c->activeSelf() && !c->destroyed()) visit(*c, index, canvas, events);
  }
}

// Does not test for active objects, so a hidden control can be resolved too.
UiNode UiTree::Resolve(const GameObject& object) {
  std::vector<GameObject*> chain;
  for (Transform* t = object.transform(); t != nullptr; t = t->parent()) chain.push_back(t->gameObject());
  // The top-most canvas is the root; objects above it play no part.
  auto root = chain.end();
  for (auto it = chain.begin(); it != chain.end(); ++it) {
    // No early exit: the chain runs upwards from the object, so the last match is the top-most
    // canvas.
    if (HasCanvas(**it)) root = it;
  }
  Engine& engine = Engine::Current();
  const Display& display = engine.system<Display>();
  const Vector2 screen(static_cast<float>(display.width()), static_cast<float>(display.height()));
  const EventSystem* events = engine.findSystem<EventSystem>();

  UiNode parent;
  bool haveParent = false;
  if (root == chain.end()) {
    // No canvas: the screen itself, one pixel per unit, is the parent of the top object.
    parent.local = {0.0f, 0.0f, screen.x, screen.y};
    parent.screenHeight = screen.y;
    haveParent = true;
    root = chain.end() - 1;
  }
  // The test steps `it` back before the body uses it, hence the start one past the root. Each node
  // is laid out in the previous one, and the last is the object asked for.
  for (auto it = root + 1; it-- != chain.begin();) {
    UiNode node;
    Scan(node, **it);
    LayOut(node, haveParent ? &parent : nullptr, screen, events);
    parent = node;
    haveParent = true;
  }
  return parent;
}

// A graphic that takes no raycasts is passed over and the search goes on beneath it. A child
// outside its parent's rectangle can still be hit, as each node is tested on its own.
int UiTree::raycast(Vector2 screen) const {
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    const UiNode& n = nodes_[static_cast<std::size_t>(i)];
    if (n.graphic && n.graphic->raycastTarget && n.blocksRaycasts && n.contains(screen)) return i;
  }
  return -1;
}

// The start node counts too. A hit on a button's label climbs to the button; a canvas's parent of
// -1 ends the climb.
int UiTree::selectableAt(int index) const {
  while (index >= 0) {
    const UiNode& n = nodes_[static_cast<std::size_t>(index)];
    if (n.selectable) return index;
    index = n.parent;
  }
  return -1;
}

// Gives -1 for an object left out of the tree, such as one that was inactive when it was built.
int UiTree::indexOf(const GameObject* object) const {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].object == object) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace rp
