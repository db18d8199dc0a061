#pragma once

#include "engine/Engine.h"

namespace rp {

class Collider;
class LevelHud;
class Slider;

// The player's castle at the −x end of the field. Every enemy that walks into it costs 1 health and
// every boss 5; at 0 the level is lost. Ten seconds after a hit it repairs 1 health per second.
class MainBuild : public Behaviour {
 public:
  static Ref<MainBuild> Instance;
  // The castle has been destroyed in this level.
  static bool Isdead;

  int health = 0;
  int totalHealth = 0;
  // The repair routine is running or waiting.
  bool isRecover = false;
  // Set for 1 s after every attacker's contact; stops a running repair.
  bool IsEnter = false;
  // The castle's health bar on the HUD.
  Ref<Slider> castleHealth;
  // The level's screen, which shows the loss.
  Ref<LevelHud> _gameUI;

  void Awake() override;
  // An enemy or a boss walking into the castle dies there and costs it 1 or 5 health.
  void OnTriggerEnter(Collider& other) override;

  void TakeDamage(int value);
  Routine RecoverStart();
  void delayIsEnter();

  // The health bar, 0 … 1, moved by increments of 1 / totalHealth.
  float healthBar() const { return _healthBar; }

 private:
  float barStep(int points) const;
  void setHealthBar(float value);

  float _healthBar = 1.0f;
};

}  // namespace rp
