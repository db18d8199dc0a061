#include "engine/core/ClassWideFields.h"

#include <vector>

namespace rp {

namespace {
// Filled while the process starts, from the definitions of the fields in whatever order they run.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void ClassWideFields::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void ClassWideFields::ResetAll() {
  for (const auto& reset : Resets()) reset();
}

}  // namespace rp
