#pragma once

namespace rp {

class GameObject;

// What stands around the battle: the light, the ground with the road and the meadow, trees and rocks
// off the field, and the main camera behind and above the castle.
void BuildScenery();

// The castle's walls, gatehouse and towers, built on `castle` (its front wall faces +x).
void AddCastleModel(GameObject* castle);

}  // namespace rp
