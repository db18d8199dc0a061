#pragma once

#include <memory>

namespace rp {

class Animator;
class GameObject;
class Transform;

// The low-poly towers of the tower sites, each standing on its site's ground point and told apart at a
// glance: a white shrine with a green roof and a glowing cross (healing), a timber watchtower with a
// great bow on its platform (arrows), a stone tower crowned with an open chest of gold (gold); and the
// empty site's marker, a golden ring with a sparkle.
class TowerModels {
 public:
  struct ArrowTower {
    GameObject* model = nullptr;
    // Where arrows leave the bow.
    Transform* release = nullptr;
  };
  struct GoldTower {
    GameObject* model = nullptr;
    // The coin that jumps out of the chest at every payment ("in").
    Animator* coin = nullptr;
  };

  TowerModels();

  GameObject* healingShrine(Transform* site);
  ArrowTower arrowTower(Transform* site);
  GoldTower goldTower(Transform* site);
  GameObject* siteMarker(Transform* site);

  struct Kit;

 private:
  std::shared_ptr<const Kit> kit_;
};

}  // namespace rp
