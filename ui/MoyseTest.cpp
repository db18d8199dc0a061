/*
 * Writes one fixed log line for each pointer callback and keeps no state.
 */
#include "ui/MoyseTest.h"

namespace rp {

void MoyseTest::OnMouseDown() {
  Debug::Log("Mouse Down is run");
}

void MoyseTest::OnMouseDrag() {
  Debug::Log("Mouse Drag is run");
}

void MoyseTest::OnMouseUp() {
  Debug::Log("Mouse Up is run");
}

}  // namespace rp
