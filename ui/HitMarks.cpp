/*
 * Start hooks the field's TouchAttack so that each strike calls Show, which takes a free mark and
 * stores the field point and damage. LateUpdate then ages the active marks and place() projects,
 * sizes and fades them each frame, so a mark stays on its spot while the camera moves. Whether a
 * mark is in use is told by its number object being active, not by a separate flag.
 */
#include "ui/HitMarks.h"

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "game/catapult/TouchAttack.h"
#include "ui/UiIcons.h"

namespace rp {

namespace {

const Color kSpark = Color::Rgb(255, 244, 200);
const Color kNumber = Color::Rgb(255, 214, 70);

}  // namespace

void HitMarks::Start() {
  TouchAttack* taps = FindObjectOfType<TouchAttack>();
  if (taps == nullptr) return;
  // The callback is held by TouchAttack and may be called after this object is gone, so it
  // captures a Ref and tests it.
  Ref<HitMarks> self(this);
  taps->onStrike = [self](const Vector3& point, int damage) {
    if (self) self->Show(point, damage);
  };
}

// Reuses a mark whose number has gone inactive, which is late enough because the number (0.9 s)
// outlasts the spark (0.25 s). The reference holds until marks_ grows again.
HitMarks::Mark& HitMarks::freeMark() {
  for (Mark& m : marks_)
    if (m.number && !m.number->gameObject()->activeSelf()) return m;
  UiBuilder ui;
  Mark m;
  m.spark =
      ui.image(this, "HitSpark", {Anchor::BottomLeft, {0.0f, 0.0f}, {90.0f, 90.0f}}, UiIcons::Star(), kSpark);
  m.spark->raycastTarget = false;
  m.number = ui.text(this, "0", {Anchor::BottomLeft, {0.0f, 0.0f}, {220.0f, 70.0f}}, 54.0f, kNumber);
  m.number->gameObject()->setName("HitNumber");
  m.number->bold = true;
  m.number->outline = 4.0f;
  m.number->raycastTarget = false;
  marks_.push_back(m);
  return marks_.back();
}

void HitMarks::Show(const Vector3& point, int damage) {
  Mark& m = freeMark();
  m.point = point;
  m.age = 0.0f;
  m.number->text = std::to_string(damage);
  m.spark->gameObject()->SetActive(true);
  m.number->gameObject()->SetActive(true);
}

void HitMarks::place(Mark& m, float scale) {
  const Camera* camera = Camera::main();
  // No camera is treated like a point behind it: depth -1 makes the mark unseen.
  const Vector3 at = camera != nullptr ? camera->WorldToScreenPoint(m.point) : Vector3(0.0f, 0.0f, -1.0f);
  const bool seen = at.z > 0.0f && scale > 0.0f;
  const Vector2 screen = seen ? Vector2(at.x, at.y) / scale : Vector2(0.0f);

  const float sparkT = m.age / kSparkSeconds;
  const bool spark = seen && sparkT < 1.0f;
  m.spark->gameObject()->SetActive(spark);
  if (spark) {
    UiRect* r = m.spark->rect();
    r->setAnchors(Vector2(0.0f), Vector2(0.0f));
    r->setPivot({0.5f, 0.5f});
    // Grows from 60 to 140 units while the spark fades to nothing.
    r->setSize(Vector2(60.0f + 80.0f * sparkT));
    r->setPosition(screen);
    m.spark->color = kSpark.withAlpha(1.0f - sparkT);
  }

  const float t = m.age / kNumberSeconds;
  m.number->gameObject()->SetActive(t < 1.0f);
  if (t < 1.0f) {
    UiRect* r = m.number->rect();
    r->setAnchors(Vector2(0.0f), Vector2(0.0f));
    r->setPivot({0.5f, 0.0f});
    // Eases up and out: fast off the hit, slowing as it fades.
    const float rise = kRise * (1.0f - (1.0f - t) * (1.0f - t));
    // Halfway through its life the rise is 120 * 0.75 = 90, so the number stands 120 units above
    // the point.
    r->setPosition(screen + Vector2(0.0f, 30.0f + rise));
    // Stays opaque until t reaches 0.375, about 0.34 s, then fades evenly. An unseen number is
    // made transparent rather than inactive, since inactive would free the mark early.
    const float alpha = seen ? std::clamp(1.6f * (1.0f - t), 0.0f, 1.0f) : 0.0f;
    m.number->color = kNumber.withAlpha(alpha);
    m.number->outlineColor.a = alpha;
  }
}

void HitMarks::LateUpdate() {
  const auto* canvas = GetComponent<Canvas>();
  const Display& display = Engine::Current().system<Display>();
  const float scale =
      canvas != nullptr ? canvas->scaleFactor(Vector2(display.width(), display.height())) : 1.0f;
  const float dt = Time::unscaledDeltaTime();
  for (Mark& m : marks_) {
    if (!m.number || !m.number->gameObject()->activeSelf()) continue;
    m.age += dt;
    place(m, scale);
  }
}

}  // namespace rp
