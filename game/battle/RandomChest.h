#pragma once

#include <vector>

#include "engine/Engine.h"

namespace rp {

class ParticleSystem;
class Text;
class UiWindow;

// The chests that turn up on the field at random moments and places: a tapped chest opens a window
// that offers its gold or gems for a rewarded video; an untapped one goes after 20 s. The first chest
// comes 10 s into play, each next one 50 to 119 s after the last.
class RandomChest : public Behaviour {
 public:
  static Ref<RandomChest> Instance;

  static constexpr float kChestLife = 20.0f;
  static constexpr int kNextMin = 50;
  static constexpr int kNextMax = 120;  // excluded

  // The chest kind last placed.
  int ranNo = 0;
  // Window k opens for chest kind k.
  std::vector<Ref<UiWindow>> OpenWindowsUI;
  std::vector<Ref<GameObject>> chestPrefab;
  std::vector<Ref<Transform>> chestPoints;
  Ref<ParticleSystem> particleGold;
  Ref<Text> _displayMoneyText;
  Ref<Text> _displayGemsText;
  // The window of the chest on the field.
  Ref<UiWindow> ChestWindowUI;
  // Seconds of game time until the next chest.
  float _timer = 10.0f;
  Ref<GameObject> chestBox;

  void Awake() override;

  void StartChestTimer();
  // A tapped chest: the game stops and its window shows the rewards.
  void OpenChestWindow();
  void Close();
  void AdsGetGold();
  void AdsGetGems();
  void UpdateText();
  // The chest on the field goes (a level restarted in place).
  void RemoveChest();
  // A chest of a random kind at a random point now, with new rewards (the routine's step).
  void PlaceChest();

 private:
  Routine chestRoutine(float delay);
  void askVideo(bool gold);
};

}  // namespace rp
