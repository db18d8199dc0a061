#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Display.h"
#include "game/catapult/CanonLevels.h"
#include "game/upgrades/CanonLevelRow.h"

namespace rp {

class AudioSource;
class Button;
class CanonArsenal;
class CanonController;
class Image;
class ParticleSystem;
class Projectile3D;
class Text;

// The catapult's upgrade button. Every purchase raises the price and the blast damage; every third one
// (the 2nd, 5th, 8th … from a fresh start) moves the catapult to its next model level, which swaps its
// model, ring, muzzle and impact effects, blast radius and reload time from the level table. Between
// model levels the ring grows in three steps. The button's picture follows the purchases; after the
// 64th it shows "Max Level" and opens the catapult-coming window instead.
class CanonUpgrade : public Behaviour, public CanonLevels::Source {
 public:
  static Ref<CanonUpgrade> Instance;
  static constexpr int kMaxPurchases = 64;

  // The level table, one row per model level; a model level without a row is shown as row 0.
  std::vector<CanonLevelRow> levelTable;
  // The catapult's models (the table's model column picks one) and its impact blasts, one per model
  // level (their count is the number of model levels).
  Ref<CanonArsenal> arsenal;
  // The level's catapult: the drag one or the swipe one (the other stays empty).
  Ref<Projectile3D> catapult;
  Ref<CanonController> swipeCatapult;
  // The six pictures on the button; exactly one is shown.
  std::vector<Ref<GameObject>> canonImage;
  // Offers the upgrade for a video; shown when gold is short.
  Ref<GameObject> adsBlockImage;
  // The price; shown when the upgrade is affordable.
  Ref<GameObject> priceWrapper;
  // Covers the button at the maximum; its button opens the catapult-coming window.
  Ref<Button> purchaseBlockImage;
  // Both show the price.
  std::array<Ref<Text>, 2> priceDisplayText;
  Ref<Text> levelDisplayText;
  // [0] the button's normal picture, [1] while the video offer or the maximum shows.
  std::array<std::shared_ptr<const ImageRGBA>, 2> buttonSprite;
  Ref<Image> button;
  Ref<AudioSource> _clickAudios;
  Ref<ParticleSystem> _particleUpgrade;
  // The screen's catapult-coming window (GameUI's OpenCanonComingWindow), installed by the screens.
  std::function<void()> openComingWindow;

  // Purchases: the price and the blast damage.
  int currentLevel = 0;
  // Purchases since the last model level, 0 … 2.
  int counter = 1;
  // Model levels reached by purchases (saved; nothing else reads it).
  int cycleCounter = 0;
  int canonLevel = 0;
  // Purchases counted for the cap and the pictures.
  int canonLevelCounter = 0;

  void Awake() override;
  void Start() override;

  int GetCurrentPrice() const;
  // The button: buys one level when the gold covers the price; `item` names it in the report.
  void Upgrade(const std::string& item);
  // One level without the charge (also the reward of the catapult's upgrade video).
  void UseUpgrade();
  void UpdateLevel();
  void UpdateText();
  void CheckPurchaseImage();
  void CheckAdsImage();
  void checkCircle();
  void UpgradeCanon();
  // Applies the level table's row of the current model level to the catapult.
  void CheckWarriorAmmunition();

  // The row in force for a model level: row 0 for a level the table does not hold.
  const CanonLevelRow& row(int modelLevel) const;
  // The picture shown for a purchase count.
  static int PictureIndex(int purchases);
  // The ring's size for a step within the model level.
  static float CircleScale(int step);
  bool atMaximum() const { return canonLevelCounter + 1 > kMaxPurchases; }

  int upgradeLevel() const override { return currentLevel; }
  int modelLevel() const override { return canonLevel; }

 private:
  void showPicture();
  void showLevelLabel();
  void setButtonSprite(int index);
  void playClick();
};

}  // namespace rp
