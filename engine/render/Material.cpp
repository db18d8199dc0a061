/*
 * Builds shared materials from a colour; Unlit and Transparent start from Lit and set their flags
 * on the new object before returning it.
 */
#include "engine/render/Material.h"

namespace rp {

std::shared_ptr<Material> Material::Lit(Color color) {
  auto m = std::make_shared<Material>();
  m->color = color;
  return m;
}

std::shared_ptr<Material> Material::Unlit(Color color) {
  auto m = Lit(color);
  m->unlit = true;
  return m;
}

std::shared_ptr<Material> Material::Transparent(Color color, bool unlit) {
  auto m = Lit(color);
  m->unlit = unlit;
  m->transparent = true;
  return m;
}

}  // namespace rp
