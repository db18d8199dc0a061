#include "app/AutoCaster.h"

#include "app/AutoPlayer.h"
#include "app/CatapultAim.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/catapult/CanonPointController.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/spells/BombWrapper.h"
#include "game/spells/RandomSpell.h"
#include "game/spells/SpellsWrapper.h"

namespace rp {

namespace {

// A crowd: this many attackers this close to the castle (at the field's −x end).
constexpr int kCrowd = 6;
constexpr float kNearX = 12.0f;
// A boss this close is in reach of the spells.
constexpr float kBossX = 24.0f;
// Fallen defenders that call for the heal.
constexpr int kFallen = 3;
// Game seconds between two casts, so that one crowd is not met with every spell at once.
constexpr double kCastGap = 8.0;
// Frames for the panel to slide open before its button is tapped.
constexpr int kOpenFrames = 30;
// A bomber goes off once an attacker is this close to it.
constexpr float kBlastReach = 3.0f;
// Mines and clouds go this far ahead of the group they are meant for.
constexpr float kAhead = 4.0f;

const char* const kButtons[SpellsWrapper::kSpells] = {
    "SpellHealButton", "SpellMeteorButton", "SpellStunButton",   "SpellBomberButton",
    "SpellMineButton", "SpellIceButton",    "SpellPoisonButton", "SpellRandomButton"};

struct Battle {
  int near = 0;
  bool bossInReach = false;
  int fallen = 0;
};

Battle Look() {
  Battle b;
  for (const Enemy* e : FindObjectsOfType<Enemy>())
    if (!e->isdead && e->transform()->position().x < kNearX) ++b.near;
  for (const Boss* boss : FindObjectsOfType<Boss>())
    if (!boss->isdead && boss->transform()->position().x < kBossX) b.bossInReach = true;
  for (const WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>())
    if (w->warriorEnable > 0 && w->isdead) ++b.fallen;
  return b;
}

// Whether the battle calls for this spell now.
bool Wanted(int spell, const Battle& b) {
  const bool crowd = b.near >= kCrowd;
  switch (spell) {
    case SpellsWrapper::kHeal:
      return b.fallen >= kFallen;
    case SpellsWrapper::kStun:
    case SpellsWrapper::kBomber:
    case SpellsWrapper::kMeteor:
      return crowd || b.bossInReach;
    default:
      return crowd;
  }
}

GameObject* OutHandle(const SpellsWrapper& book) {
  if (book.isActiveMine && book.mineActivator && book.mineActivator->activeInHierarchy())
    return book.mineActivator.get();
  if (book.isActivePoison && book.poisonActivator && book.poisonActivator->activeInHierarchy())
    return book.poisonActivator.get();
  return nullptr;
}

}  // namespace

std::optional<int> AutoCaster::choose() const {
  const SpellsWrapper* book = SpellsWrapper::Instance;
  if (book == nullptr) return std::nullopt;
  const Battle battle = Look();
  std::optional<int> best;
  for (int spell = 0; spell < SpellsWrapper::kSpells; ++spell) {
    if (!Wanted(spell, battle) || !book->CanPay(spell)) continue;
    if (spell == SpellsWrapper::kMine && book->isActiveMine) continue;
    if (spell == SpellsWrapper::kPoison && book->isActivePoison) continue;
    if (!best || casts_[static_cast<std::size_t>(spell)] < casts_[static_cast<std::size_t>(*best)])
      best = spell;
  }
  return best;
}

void AutoCaster::tap(Vector2 screen) {
  Input& input = engine_.system<Input>();
  input.injectPointer(TouchPhase::Began, screen.x, screen.y);
  input.injectPointer(TouchPhase::Ended, screen.x, screen.y);
}

bool AutoCaster::step() {
  const SpellsWrapper* book = SpellsWrapper::Instance;
  const RandomSpell* wheel = RandomSpell::Instance;
  if (book == nullptr || wheel == nullptr) {
    phase_ = Phase::Idle;
    return false;
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return phase_ != Phase::Idle;
  }
  switch (phase_) {
    case Phase::Opening: {
      phase_ = Phase::Idle;
      Button* button = AutoPlayer::FindButton(kButtons[spell_]);
      if (button == nullptr) return false;
      tap(button->rect()->screenCenter());
      ++casts_[static_cast<std::size_t>(spell_)];
      nextCastAt_ = engine_.clock().time + kCastGap;
      waitFrames_ = 6;
      return true;
    }
    case Phase::Dragging:
      engine_.system<Input>().injectPointer(TouchPhase::Moved, dragTo_.x, dragTo_.y);
      phase_ = Phase::Releasing;
      return true;
    case Phase::Releasing:
      engine_.system<Input>().injectPointer(TouchPhase::Ended, dragTo_.x, dragTo_.y);
      phase_ = Phase::Idle;
      waitFrames_ = 6;
      return true;
    case Phase::Idle:
      break;
  }
  // The wheel's own turn keeps the panel; its cast may bring a handle out, placed below.
  if (placeHandle() || detonateBomber()) return true;
  if (wheel->isRandomSpell) return false;
  return startCast();
}

bool AutoCaster::startCast() {
  if (engine_.clock().time < nextCastAt_ || !CanonPointController::canAim()) return false;
  const std::optional<int> spell = choose();
  if (!spell) return false;
  const RandomSpell* wheel = RandomSpell::Instance;
  spell_ = *spell;
  phase_ = Phase::Opening;
  if (wheel->isPopup) return true;
  Button* toggle = AutoPlayer::FindButton("SpellBookButton");
  if (toggle == nullptr) {
    phase_ = Phase::Idle;
    return false;
  }
  tap(toggle->rect()->screenCenter());
  waitFrames_ = kOpenFrames;
  return true;
}

// A handle that is out goes in front of the group nearest the castle.
bool AutoCaster::placeHandle() {
  GameObject* handle = OutHandle(*SpellsWrapper::Instance);
  if (handle == nullptr || RandomSpell::Instance->isPopup) return false;
  std::optional<Vector3> target = AutoPlayer::PickTarget();
  if (!target) return false;
  target->x -= kAhead;
  const std::optional<Vector2> from = CatapultAim::ScreenPointOver(handle->transform()->position());
  const std::optional<Vector2> to = CatapultAim::ScreenPointOver(*target);
  if (!from || !to) return false;
  Input& input = engine_.system<Input>();
  input.injectPointer(TouchPhase::Began, from->x, from->y);
  dragTo_ = *to;
  phase_ = Phase::Dragging;
  return true;
}

bool AutoCaster::detonateBomber() {
  for (BombWrapper* bomber : FindObjectsOfType<BombWrapper>()) {
    if (bomber->exploded()) continue;
    const Vector3 at = bomber->transform()->position();
    for (const Enemy* e : FindObjectsOfType<Enemy>()) {
      if (e->isdead || math::Distance(e->transform()->position(), at) > kBlastReach) continue;
      const std::optional<Vector2> screen = CatapultAim::ScreenPointOver(at + Vector3(0.0f, 1.5f, 0.0f));
      if (!screen) return false;
      tap(*screen);
      waitFrames_ = 6;
      return true;
    }
  }
  return false;
}

}  // namespace rp
