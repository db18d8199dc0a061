/*
 * Switches the visible catapult model and hands out blast templates, with both lookups passing
 * through one index check that falls back to the first entry.
 */
#include "game/catapult/CanonArsenal.h"

#include <string>

namespace rp {

namespace {

// Callers rule out an empty list first, because the fallback 0 is itself not checked. With 8
// entries, index 7 passes, while 8 or -1 warns and gives 0.
template <class List>
std::size_t checked(const List& list, int index, const char* what) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return static_cast<std::size_t>(index);
  Debug::LogWarning(std::string("CanonArsenal: no ") + what + " " + std::to_string(index) +
                    "; showing the first");
  return 0;
}

}  // namespace

void CanonArsenal::ShowModel(int index) {
  if (models.empty()) return;
  const std::size_t shown = checked(models, index, "model");
  for (std::size_t i = 0; i < models.size(); ++i)
    if (models[i]) models[i]->SetActive(i == shown);
}

GameObject* CanonArsenal::Blast(int index) const {
  if (blasts.empty()) return nullptr;
  return blasts[checked(blasts, index, "blast")].get();
}

int CanonArsenal::shownModel() const {
  for (std::size_t i = 0; i < models.size(); ++i)
    if (models[i] && models[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

}  // namespace rp
