#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class UiRect;

// What the menus that open over the field share (the lines' pop-ups, the tower sites' menus): one
// opens where its on-field button is and stays whole on the screen; 0.15 s after it opens, so that the
// opening tap does not count, a touch outside every screen control closes it, once the tutorial is
// over.
class FieldMenu : public Behaviour {
 public:
  static constexpr float kOpeningDelay = 0.15f;

  // Open and past its opening delay.
  bool isActive = false;

  void Update() override;

  // Moves `menu` to `at` (a control hanging from the same point of the same area) plus `offset`, then
  // as little as it takes to keep it inside that area.
  static void PlaceAt(UiRect& menu, const UiRect& at, Vector2 offset);
  // Every menu of this kind goes, and isActive with it.
  virtual void closeMenus() = 0;

 protected:
  // Shows `menu` at the on-field button `at` (when there is one) moved by `offset`.
  void openAt(GameObject& menu, const GameObject* at, Vector2 offset);

  // The entry of `list` at `index`, or null.
  template <class T>
  static T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get()
                                                               : nullptr;
  }

 private:
  Routine arm();
  RoutineId _arming = 0;
};

}  // namespace rp
