#pragma once

#include <array>
#include <vector>

#include "engine/Engine.h"

namespace rp {

class ArcherCoreUpgrade;
class ParticleSystem;
class RandomSpell;
class Text;
class Wallet;
class WarriorsCoreUpgrade;

// The spell book of a level: the free uses of every spell (three each, kept across runs), the price
// and free labels of the spell panel, the payment in gems and the start of each spell's effect. A cast
// the random wheel hands over is free, uncounted and unreported.
class SpellsWrapper : public Behaviour {
 public:
  static Ref<SpellsWrapper> Instance;

  // The index of each spell in the counters and the label arrays.
  enum Spell { kHeal, kMeteor, kStun, kBomber, kMine, kIce, kPoison, kRandom, kSpells };
  // The button ids the spell buttons carry and the wheel casts by (3 and 5 are no spell).
  enum ButtonId {
    kHealId = 0,
    kMineId = 1,
    kMeteorId = 2,
    kBomberId = 4,
    kStunId = 6,
    kPoisonId = 7,
    kIceId = 8
  };
  static constexpr int kFreeUses = 3;
  static constexpr float kMeteorSeconds = 15.0f;
  static constexpr float kStunSeconds = 25.0f;
  static constexpr float kIceSeconds = 25.0f;

  // The next cast comes from the wheel: free, not counted, not reported.
  bool isRandom = false;
  // By spell index: the price label and the "Free N" label.
  std::array<Ref<Text>, kSpells> itemsTxt;
  std::array<Ref<Text>, kSpells> freeTxt;
  Ref<Wallet> _wallet;
  Ref<RandomSpell> _randomSpell;
  // Where a bomber sets off from.
  Ref<Transform> spawnPoint;
  std::array<Ref<WarriorsCoreUpgrade>, 2> _warriorsCoreUpgrade;
  Ref<ArcherCoreUpgrade> _archersCoreUpgrade;
  Ref<ParticleSystem> _iceParticles;
  // Played over the defenders when they are healed, where the scene has it.
  Ref<ParticleSystem> _healParticles;
  // The placement handles of the mine and the poison cloud.
  Ref<GameObject> mineActivator;
  Ref<GameObject> poisonActivator;
  // Shown while the meteor shower lasts.
  Ref<GameObject> meteorActivator;
  Ref<GameObject> bomberWrapper;
  // The stun beams, brought in and out by the animation triggers "show" and "hide".
  Ref<GameObject> stunWrapper;
  std::array<int, kSpells> freeLeft{kFreeUses, kFreeUses, kFreeUses, kFreeUses,
                                    kFreeUses, kFreeUses, kFreeUses, kFreeUses};
  float _timerMeteor = 0.0f;
  bool _meteorActive = false;
  // A handle is out, waiting to be placed.
  bool isActiveMine = false;
  bool isActivePoison = false;
  // Start positions of the mine handle [0] and the poison handle [1].
  std::vector<Vector3> _fieldPosition = std::vector<Vector3>(2, Vector3(0.0f));

  void Awake() override;
  void Start() override;
  void Update() override;

  void UseHeal();
  void UseMeteor();
  void UseStun();
  void UseBomber();
  void UseMine();
  void UseIce();
  void UsePoison();
  void UseRandom();
  // Casts by button id: 0 heal, 1 mine, 2 meteor, 4 bomber, 6 stun, 7 poison, 8 ice; other ids do nothing.
  void AdsSpells(int spellId);

  // Saves the eight counters and refreshes the labels.
  void setFreeValue();
  void getFreeValue();
  void checkTextShow();

  // The spell's gem price from the settings, and its name to analytics.
  static int Price(int index);
  static const char* PowerName(int index);
  // Whether the spell can be cast now without the wheel: a free use left or the gems for it.
  bool CanPay(int index) const;
  // Shows or hides the catapult's marker, which stands aside while a handle is out.
  static void ShowCatapultMarker(bool shown);

 private:
  // The steps every cast but the wheel's own takes, around the spell's effect.
  void cast(Spell spell, void (SpellsWrapper::*effect)());
  // The wheel's cast of a spell whose handle is already out (or of an id with no spell) is dropped; the
  // wheel's free path goes with it, so that the player's next cast is paid as usual.
  void dropWheelCast();
  bool pay(int index);
  void report(int index) const;
  void closePanel();
  void showPriceColours();

  void healLines();
  void startMeteor();
  void startStun();
  void startBomber();
  void placeMine();
  void startIce();
  void placePoison();
  Routine hideStunLater();
  Routine stopIceLater();
};

}  // namespace rp
