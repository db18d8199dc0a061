#include "app/scenes/DemoField.h"
#include "app/scenes/Scenes.h"
#include "engine/Engine.h"

namespace rp {

void BuildGameScene() {
  // The field the level is fought on; x −15…35, z 7…35, ground at y −0.8.
  GameObject* field = GameObject::Create("Field");
  field->transform()->setPosition(Vector3(10.0f, -0.8f, 21.0f));
  BuildDemoField();
}

}  // namespace rp
