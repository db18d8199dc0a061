/*
 * Polls for the press itself, so holding Escape asks only once.
 */
#include "ui/Quit.h"

#include "engine/device/Device.h"
#include "engine/input/Input.h"

namespace rp {

void Quit::Update() {
  if (Input::GetKeyDown(Key::Escape)) Engine::Current().system<Device>().quitApp();
}

}  // namespace rp
