/*
 * Each LateUpdate projects a point over every hurt, living unit onto the screen and lays a pooled
 * bar there. bar() grows the pool on demand, and place() sets side, size, colour and fill afresh,
 * because a slot belongs to no unit and may serve another one next frame. shown_ is the next slot
 * to hand out and, after the loop, the first leftover bar to hide.
 */
#include "ui/HealthBars.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "game/battle/Damageable.h"
#include "ui/ColourPalette.h"

namespace rp {

namespace {

// The point just over the unit's head: the top of its body volume, or two metres up without one.
Vector3 OverHead(const Damageable& unit) {
  const Transform* t = unit.transform();
  // The offset is in the unit's local space and goes through its transform: a box centred at y 1
  // and 2 high gives local y 2.25.
  if (const auto* box = unit.GetComponent<BoxCollider>())
    return t->TransformPoint(box->center + Vector3(0.0f, box->size.y * 0.5f + 0.25f, 0.0f));
  return t->position() + Vector3(0.0f, 2.0f, 0.0f);
}

}  // namespace

// The reference points into bars_, so a later call that grows the pool can invalidate it;
// LateUpdate uses it at once.
HealthBars::Bar& HealthBars::bar(std::size_t index) {
  while (bars_.size() <= index) {
    UiBuilder ui;
    Image* frame = ui.image(this, "HealthBar", {Anchor::BottomLeft, {0.0f, 0.0f}, {kFoeWidth, kFoeHeight}},
                            nullptr, ColourPalette::Current().barFrame);
    frame->raycastTarget = false;
    Image* fill = ui.image(frame, "Fill", Place::Fill(2.0f), nullptr, ColourPalette::Current().foeBar);
    fill->raycastTarget = false;
    fill->fillMethod = FillMethod::Horizontal;
    bars_.push_back({frame->rect(), fill});
  }
  return bars_[index];
}

void HealthBars::place(Bar& b, const Damageable& unit, Vector2 screenPoint, float scale) {
  // A unit without an attacker is drawn as a friend.
  const bool friendly = !unit.attacker();
  UiRect* frame = b.frame.get();
  frame->gameObject()->SetActive(true);
  frame->setAnchors(Vector2(0.0f), Vector2(0.0f));
  // The pivot at the bottom centre keeps both bar widths centred on the point and standing on it.
  frame->setPivot({0.5f, 0.0f});
  frame->setSize(friendly ? Vector2(kFriendWidth, kFriendHeight) : Vector2(kFoeWidth, kFoeHeight));
  // Pixels become canvas units: x 960 at scale 1.5 lands at 640.
  frame->setPosition(screenPoint / scale);
  const ColourPalette::Colours& colours = ColourPalette::Current();
  b.fill->color = friendly ? colours.friendBar : colours.foeBar;
  b.fill->fillAmount = unit.healthFraction();
}

void HealthBars::LateUpdate() {
  shown_ = 0;
  const Camera* camera = Camera::main();
  const auto* canvas = GetComponent<Canvas>();
  const Display& display = Engine::Current().system<Display>();
  const float scale =
      canvas != nullptr ? canvas->scaleFactor(Vector2(display.width(), display.height())) : 1.0f;
  if (camera != nullptr && scale > 0.0f) {
    for (const Damageable* unit : FindObjectsOfType<Damageable>()) {
      const float left = unit->healthFraction();
      if (unit->isdead || left >= 1.0f || left <= 0.0f) continue;
      const Vector3 at = camera->WorldToScreenPoint(OverHead(*unit));
      // A point behind the camera still yields x and y, so depth has to rule it out.
      if (at.z <= 0.0f) continue;
      place(bar(static_cast<std::size_t>(shown_)), *unit, Vector2(at.x, at.y), scale);
      ++shown_;
    }
  }
  // With five bars last frame and three now, slots 3 and 4 are switched off here.
  for (std::size_t i = static_cast<std::size_t>(shown_); i < bars_.size(); ++i)
    if (bars_[i].frame) bars_[i].frame->gameObject()->SetActive(false);
}

}  // namespace rp
