#include "game/catapult/ImpactRing.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace rp {

namespace {

// Well above the road laid over the grass, so neither cuts through it.
constexpr float kLift = 0.12f;

}  // namespace

float ImpactRing::Spread(float life) {
  const float rest = 1.0f - std::clamp(life, 0.0f, 1.0f);
  return 1.0f - rest * rest * rest;
}

void ImpactRing::Start() {
  // Its own material: the fade must not reach the rings of other blasts.
  if (auto* renderer = GetComponent<MeshRenderer>(); renderer != nullptr && renderer->material()) {
    _material = std::make_shared<Material>(*renderer->material());
    _startAlpha = _material->color.a;
    renderer->setMaterial(_material);
  }
  place();
}

void ImpactRing::Update() {
  _age += Time::deltaTime();
  place();
}

void ImpactRing::place() {
  const float life = std::min(_age / kSeconds, 1.0f);
  Transform* t = transform();
  const Vector3 at = t->position();
  t->setPosition(Vector3(at.x, groundY + kLift, at.z));
  // The ring's mesh has radius 1; the blast's own scale is taken out so `reach` is in world units.
  const Transform* parent = t->parent();
  const float parentScale = parent != nullptr ? std::max(parent->lossyScale().x, 0.001f) : 1.0f;
  const float radius = std::max(0.05f, reach * Spread(life)) / parentScale;
  t->setLocalScale(Vector3(radius, 1.0f, radius));
  // Bold while it races out, gone by the time it reaches the edge.
  if (_material) _material->color.a = _startAlpha * (1.0f - life * life);
}

}  // namespace rp
