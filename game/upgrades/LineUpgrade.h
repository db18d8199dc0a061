#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Display.h"
#include "game/defenders/warriorLevel.h"

namespace rp {

class AudioSource;
class Image;
class Text;
class Wallet;

// What the three line upgrade buttons share (WarriorsCoreUpgrade for the sword and spear lines,
// ArcherCoreUpgrade for the archers): the price, the level and price labels, the video offer that
// takes the price's place while gold is short, the purchase, the pass over the line's groups that each
// purchase moves on, and the stat row in force. Levels have no cap; the stat rows stop at the last one
// the line's unit count reaches.
class LineUpgrade : public Behaviour {
 public:
  // Part of the saved keys: 0 sword line, 1 spear line, the archers' own id.
  int id = 0;
  // The video offer shown instead of the price while gold is short.
  Ref<GameObject> adsBlockImage;
  Ref<GameObject> priceWrapper;
  std::array<Ref<Text>, 2> priceDisplayText;
  Ref<Text> levelDisplayText;
  // What the next purchase does to the line's numbers, where a screen shows it.
  Ref<Text> effectDisplayText;
  // Upgrades bought for the line.
  int currentLevel = 0;
  // The group the next upgrade raises; the scene's value until one is saved.
  int counter = 1;
  // Completed passes over the groups.
  int cycleCounter = 0;
  // The stat rows, one per line level (at least one per unit).
  std::vector<warriorLevel> _warriorLevel;
  // [0] the button's picture, [1] the picture while the video offer shows.
  std::array<std::shared_ptr<const ImageRGBA>, 2> buttonSprite;
  Ref<Image> button;
  // Played after an upgrade.
  Ref<AudioSource> _clickAudios;
  Ref<Wallet> _wallet;

  // The next upgrade's gold: the settings' price step times the next level.
  int GetCurrentPrice() const;
  // A purchase from the button; `item` names the line to analytics. Too little gold does nothing.
  void Upgrade(const std::string& item);
  // What a purchase does, without its charge (a watched video grants the same).
  void UseUpgrade();
  virtual void UpdateLevel() = 0;
  void UpdateText();
  // The price, or the video offer while the gold does not reach it.
  void CheckAdsImage();

  // The index of the stat row in force, min(level, units − 1), or -1 when the line has no rows.
  int rowIndex() const;
  const warriorLevel* rowInForce() const;
  // The next purchase brings a stronger stat row (past the last one it only re-equips).
  bool nextRowStronger() const { return rowIndex() >= 0 && nextRowIndex() > rowIndex(); }

  // The line has unit `unitId` and its slot is still to be bought.
  virtual bool slotOpen(int unitId) const = 0;
  // The slot of unit `unitId` is bought: the unit takes its place with the row in force. False when
  // that slot is not open.
  virtual bool fillSlot(int unitId) = 0;

 protected:
  // Loads the level from `levelKey` and the completed passes.
  void loadLevel(const std::string& levelKey);
  // The start both lines share: the saved group, the offer, the gold watch, the full restore, the texts.
  void startLine(int groups);
  // Moves on to the next of `groups` groups, counting a completed pass, and saves both.
  void advanceCounter(int groups);
  bool goldReaches(int price) const;
  // Takes `price` from the wallet.
  void pay(int price);
  void playClick() const;
  // The line's units are handed the row in force in the revive form.
  virtual void restoreLine() = 0;
  virtual int unitCount() const = 0;
  // The line's slot pop-up counts the upgrade.
  virtual void countUpgrade() = 0;

 private:
  int nextRowIndex() const;
  std::string effectText() const;
  std::string counterKey() const;
};

}  // namespace rp
