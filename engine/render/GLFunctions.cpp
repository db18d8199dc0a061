/*
 * Fills the table by asking the loader for each listed function under its gl name and remembers
 * the first absent.
 */
#include "engine/render/GLFunctions.h"

namespace rp {

bool GLFunctions::load(const Loader& loader) {
  missing_ = nullptr;
#define RP_GL_LOAD(type, name)                       \
  name = reinterpret_cast<type>(loader("gl" #name)); \
  if (name == nullptr && missing_ == nullptr) missing_ = "gl" #name;
  RP_GL_FUNCTIONS(RP_GL_LOAD)
#undef RP_GL_LOAD
  return missing_ == nullptr;
}

}  // namespace rp
