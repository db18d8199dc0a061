#pragma once

#include <vector>

#include "app/HeadlessPlay.h"
#include "engine/Engine.h"

namespace rp {

class Boss;
class Enemy;
class SpearStream;

// A level under siege through the real game scene: every defender slot bought, a crowd of enemies and
// five bosses kept at their numbers, and a stream of spears kept in flight into the crowd. Nothing wins
// or loses the level: the director is told of every enemy added and the castle cannot fall.
class SiegeLevel {
 public:
  static constexpr int kBosses = 5;

  // Starts play in the engine's game scene; `enemies` and `spears` are the numbers kept up.
  SiegeLevel(Engine& engine, int enemies, int spears);

  // As the headless game plays: nothing shows the screen UI, so it is not laid out.
  static EngineOptions HeadlessOptions();

  // Tops the field up to its numbers, spread over the far half of it.
  void refill();
  // One frame of play.
  void step() { play_.step(); }
  // The level is still being played: not won, not lost, game time running.
  static bool Running();

  std::size_t enemiesAlive() const { return alive_.size(); }
  std::size_t spearsInFlight() const;

 private:
  static void BuyEverySlot();

  int wantedEnemies_;
  HeadlessPlay play_;
  std::vector<const GameObject*> groups_;
  const GameObject* boss_ = nullptr;
  std::vector<Ref<Enemy>> alive_;
  std::vector<Ref<Boss>> bosses_;
  Ref<SpearStream> stream_;
  std::size_t next_ = 0;
  int refills_ = 0;
};

}  // namespace rp
