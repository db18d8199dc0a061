/*
 * Casts spells in a headless game through the on-screen panel, using injected pointer events, and
 * checks their sound, their cost and their effect. The parameterised test plants an attacker of
 * very high health where the spell will strike, opens the spell book, taps the spell's button and
 * drags out any handle the cast leaves behind. It then steps frames until the attacker loses
 * health. The heal has a test of its own, since it is judged by defenders getting up again and not
 * by damage. Both tests store the tutorial keys before play starts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/AutoPlayer.h"
#include "app/CatapultAim.h"
#include "app/HeadlessPlay.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/battle/Enemy.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/spells/BombWrapper.h"
#include "game/spells/PoisonWrapper.h"
#include "game/spells/RandomSpell.h"
#include "game/spells/SpellsWrapper.h"
#include "game/state/AudioManager.h"
#include "services/save/SaveKeys.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Must exceed what a spell can take off before the loop notices, because the test asserts that the
// probe still exists before it compares its health with this number.
constexpr int kProbeHealth = 100000;

// How each spell is cast in play and where a unit stands that it must hurt.
struct SpellCase {
  const char* button;
  int sound;  // effect number the button plays, or -1
  // Also the point onto which a mine or poison handle is dragged, and the mark for the bomber,
  // which is set off from one unit short of it: for x 6, once it reaches x 5.
  Vector3 probe;
  // Ends the generated test name, so it must be unique and hold only letters, digits and
  // underscores. The test body also compares it with "mine".
  std::string name;
};

// GoogleTest prints the parameter with this in its messages; without it a failure would show the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const SpellCase& c) {
  return out << c.name;
}

class SpellsScenarioTest : public ::testing::TestWithParam<SpellCase> {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt(keys::kMenuTutorial, 1);
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    PlayerPrefs::SetInt(keys::kCanonTutorialUI, 1);
    ASSERT_TRUE(play.start());
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) play.step();
  }
  // Counts play time, not wall-clock time, and may overshoot by part of a frame.
  void seconds(double s) {
    const double until = play.playTime() + s;
    while (play.playTime() < until) play.step();
  }
  // Press and release go in at one point with no frame between them; the two frames after give the
  // game time to handle both.
  void tap(Vector2 at) {
    input().injectPointer(TouchPhase::Began, at.x, at.y);
    input().injectPointer(TouchPhase::Ended, at.x, at.y);
    frames(2);
  }
  // Returns false for a missing button, so that the caller can assert on it.
  bool tapButton(const std::string& name) {
    Button* button = AutoPlayer::FindButton(name);
    if (button == nullptr) return false;
    tap(button->rect()->screenCenter());
    return true;
  }
  // Drags the handle that is out onto a field point, as a finger does.
  void dragHandle(GameObject& handle, const Vector3& to) {
    // Both ends are projected to the screen before the press, so the drag relies on the view
    // staying the same until the release.
    const Vector2 from = *CatapultAim::ScreenPointOver(handle.transform()->position());
    const Vector2 onto = *CatapultAim::ScreenPointOver(to);
    input().injectPointer(TouchPhase::Began, from.x, from.y);
    frames(1);
    // The press must have hit the handle itself; if something else lies over it, the message names
    // that object.
    ASSERT_EQ(input().pressedObject(), &handle)
        << (input().pressedObject() ? input().pressedObject()->name() : "nothing");
    input().injectPointer(TouchPhase::Moved, onto.x, onto.y);
    frames(1);
    input().injectPointer(TouchPhase::Ended, onto.x, onto.y);
    frames(1);
  }
  // An attacker that stands where it is put, on the attackers' layer.
  static Enemy* probeAt(const Vector3& at) {
    // Everything is set on the template first, so the instance made from it at the end comes up
    // complete.
    auto stats = std::make_shared<EnemyWarrior>();
    stats->health = kProbeHealth;
    GameObject* t = GameObject::CreateTemplate("Probe");
    t->setTag(Enemy::kTag);
    t->setLayer(LayerMask::NameToLayer("Enemy"));
    auto* body = t->AddComponent<CapsuleCollider>();
    body->isTrigger = true;
    body->radius = 0.6f;
    body->height = 2.0f;
    // Half the height, so the capsule stands on the probe's position: placed at y -0.8, its centre
    // is at 0.2.
    body->center = Vector3(0.0f, 1.0f, 0.0f);
    auto* e = t->AddComponent<Enemy>();
    e->_enemyWarrior = stats;
    e->_collider = body;
    return Instantiate(e, at, math::Identity());
  }
  // False, not a failure, when there is no audio manager or the number is past the end of Sfx. The
  // number must not be negative, so the caller leaves out spells whose sound is -1.
  static bool soundPlays(int number) {
    const AudioManager* audio = AudioManager::Instance;
    return audio != nullptr && number < static_cast<int>(audio->Sfx.size()) &&
           audio->Sfx[number]->isPlaying();
  }
  Input& input() { return world.engine().system<Input>(); }

  // Declared before play, which is built on its engine: members are constructed in this order and
  // destroyed in reverse.
  test::TestWorld world;
  HeadlessPlay play{world.engine()};
};

TEST_P(SpellsScenarioTest, TheSpellIsCastFromThePanelWithItsSoundAndHurtsTheAttackers) {
  const SpellCase& spell = GetParam();
  // Held as a Ref so that the loop below can ask whether the probe still exists before reading its
  // health.
  Ref<Enemy> probe = probeAt(spell.probe);
  SpellsWrapper* book = SpellsWrapper::Instance;
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(tapButton("SpellBookButton"));
  seconds(0.4);
  ASSERT_TRUE(RandomSpell::Instance->isPopup);
  ASSERT_TRUE(tapButton(spell.button));
  if (spell.sound >= 0) {
    EXPECT_TRUE(soundPlays(spell.sound));
  }
  int freeLeft = 0;
  // A slot with nothing stored reads as 3, so the untouched total is 3 * kSpells, and one cast
  // must leave it exactly one lower, whichever slot it used.
  for (int i = 0; i < SpellsWrapper::kSpells; ++i)
    freeLeft += PlayerPrefs::GetInt(keys::Key(keys::kFreePower, i), 3);
  EXPECT_EQ(freeLeft, 3 * SpellsWrapper::kSpells - 1) << "one free use spent";
  seconds(0.4);
  EXPECT_FALSE(RandomSpell::Instance->isPopup);

  // The book's flags tell whether the cast left a handle to be placed; otherwise nothing is
  // dragged.
  if (book->isActiveMine || book->isActivePoison) {
    GameObject* handle = book->isActiveMine ? book->mineActivator.get() : book->poisonActivator.get();
    dragHandle(*handle, spell.probe);
    EXPECT_FALSE(handle->activeSelf());
    if (spell.name == "mine") {
      EXPECT_TRUE(soundPlays(AudioManager::kMinePlaced));
    }
  }
  // Gives up after 720 frames, and stops early at the first loss of health or when the probe is
  // gone.
  for (int i = 0; i < 60 * 12 && probe && probe->_health == kProbeHealth; ++i) {
    play.step();
    // The bomber is set off as it reaches the probe.
    for (BombWrapper* bomber : FindObjectsOfType<BombWrapper>())
      if (bomber->transform()->position().x >= spell.probe.x - 1.0f) bomber->OnMouseDown();
  }
  ASSERT_TRUE(probe);
  EXPECT_LT(probe->_health, kProbeHealth);
}

const SpellCase kSpells[] = {
    {"SpellMeteorButton", AudioManager::kMeteor, {16.0f, -0.8f, 14.0f}, "meteor"},
    {"SpellStunButton", AudioManager::kStun, {15.0f, -0.8f, 17.0f}, "stun"},
    {"SpellBomberButton", AudioManager::kBomber, {6.0f, -0.8f, 21.0f}, "bomber"},
    {"SpellMineButton", -1, {10.0f, -0.8f, 12.0f}, "mine"},
    {"SpellIceButton", AudioManager::kIce, {16.0f, -0.8f, 28.0f}, "ice"},
    {"SpellPoisonButton", -1, {10.0f, -0.8f, 30.0f}, "poison"},
};

// The lambda names each instance after its spell, as in EverySpell/SpellsScenarioTest with the
// ending "/meteor".
INSTANTIATE_TEST_SUITE_P(EverySpell, SpellsScenarioTest, ::testing::ValuesIn(kSpells),
                         [](const ::testing::TestParamInfo<SpellCase>& spell) { return spell.param.name; });

TEST(SpellsHealScenarioTest, TheHealFromThePanelBringsFallenDefendersBack) {
  test::TestWorld world;
  PlayerPrefs::SetInt(keys::kMenuTutorial, 1);
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  PlayerPrefs::SetInt(keys::kCanonTutorialUI, 1);
  HeadlessPlay play(world.engine());
  ASSERT_TRUE(play.start());
  int fallen = 0;
  for (WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>()) {
    if (w->warriorEnable == 0) continue;  // a slot not bought
    w->TakeDamage(100000);
    ++fallen;
  }
  // With nobody fallen, the check at the end would pass without proving anything.
  ASSERT_GT(fallen, 0);
  play.step();
  auto tapButton = [&](const std::string& name) {
    Button* button = AutoPlayer::FindButton(name);
    ASSERT_NE(button, nullptr) << name;
    const Vector2 at = button->rect()->screenCenter();
    Input& input = world.engine().system<Input>();
    input.injectPointer(TouchPhase::Began, at.x, at.y);
    input.injectPointer(TouchPhase::Ended, at.x, at.y);
    play.step();
    play.step();
  };
  tapButton("SpellBookButton");
  for (int i = 0; i < 30; ++i) play.step();
  tapButton("SpellHealButton");
  EXPECT_TRUE(AudioManager::Instance->Sfx[AudioManager::kHeal]->isPlaying());
  // Only the two frames inside tapButton have run since the tap, so the heal has to work at once.
  for (WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>())
    EXPECT_TRUE(w->warriorEnable == 0 || !w->isdead) << w->gameObject()->name();
}

}  // namespace
}  // namespace rp
