#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace rp {

// Calls its listeners when a press that started on it is released over it.
class Button : public Selectable {
 public:
  UiEvent<> onClick;

  void onPointerClick() override { onClick.Invoke(); }
};

}  // namespace rp
