#include "app/AutoPlayer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "app/AutoSwiper.h"
#include "app/CatapultAim.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiWindow.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/catapult/CanonController.h"
#include "game/catapult/CanonPointController.h"
#include "game/spells/Rampage.h"
#include "game/state/PlayerData.h"
#include "game/state/Wallet.h"
#include "services/save/SaveKeys.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"

namespace rp {

namespace {

// Frames to let the screen settle after a tap before the next one (a window opening, a reload).
constexpr int kSettleFrames = 6;
// Frames from the tap on collect or retry to reading the balance (the click lands one frame later).
constexpr int kResultFrames = 3;

// Frames between a missed press on the marker (a unit stood on it) and the next try.
constexpr int kAimRetryFrames = 20;

// Attackers this far in front of the sword row (which stands at x -2.5) press on the defenders, and this
// many of them at once are worth a rampage.
constexpr float kPressingX = 4.0f;
constexpr int kRampageCrowd = 6;

bool Settled(const Ref<UiWindow>& window) {
  return window && window->isShown() && !window->isAnimating();
}

struct Group {
  Vector3 sum{0.0f};
  Vector3 velocity{0.0f};
  int count = 0;
  Vector3 centre() const { return sum / static_cast<float>(count); }
};

// Keyed by creation order: groups level with each other are then taken in the same order every run.
using Groups = std::map<std::uint64_t, Group>;

template <class Unit>
void Gather(Groups& groups, bool byParent) {
  for (Unit* unit : FindObjectsOfType<Unit>()) {
    if (unit->isdead) continue;
    Transform* parent = unit->transform()->parent();
    const Object* key = byParent && parent != nullptr ? static_cast<const Object*>(parent) : unit;
    Group& g = groups[key->instanceId()];
    g.sum += unit->transform()->position();
    if (unit->_agent) g.velocity += unit->_agent->velocity();
    g.count += 1;
  }
}

}  // namespace

AutoPlayer::AutoPlayer(Engine& engine)
    : engine_(engine),
      viewer_(engine),
      shopper_(
          engine, [this](const std::string& name) { return tap(name); }, [this](Vector2 at) { tapAt(at); }) {}

std::string AutoPlayer::LevelResult::line() const {
  return fmt::format("level {}: {} in {:.1f} s, enemies {}, bosses {}, gold {}, spent {}", level,
                     won ? "won" : "lost", seconds, enemies, bosses, gold, spent);
}

std::string AutoPlayer::LevelResult::record() const {
  nlohmann::ordered_json j;
  j["level"] = level;
  j["won"] = won;
  j["seconds"] = seconds;
  j["enemies"] = enemies;
  j["bosses"] = bosses;
  j["castle"] = castleHealth;
  j["gold"] = gold;
  j["earned"] = earned;
  j["spent"] = paidOut;
  j["purchases"] = purchases;
  return "record " + j.dump();
}

Button* AutoPlayer::FindButton(const std::string& objectName) {
  for (Button* button : FindObjectsOfType<Button>()) {
    if (button->gameObject()->name() == objectName && button->IsInteractable()) return button;
  }
  return nullptr;
}

void AutoPlayer::tapAt(Vector2 screen) {
  Input& input = engine_.system<Input>();
  // The release waits for the frame after the press by itself.
  input.injectPointer(TouchPhase::Began, screen.x, screen.y);
  input.injectPointer(TouchPhase::Ended, screen.x, screen.y);
  idleFrames_ = kSettleFrames;
}

bool AutoPlayer::tap(const std::string& objectName) {
  Button* button = FindButton(objectName);
  if (button == nullptr) return false;
  tapAt(button->rect()->screenCenter());
  return true;
}

double AutoPlayer::playSeconds() const {
  return playStart_ ? engine_.clock().time - *playStart_ : 0.0;
}

void AutoPlayer::watchScene() {
  const GameUI* hud = GameUI::Instance;
  const std::uint64_t id = hud != nullptr ? hud->instanceId() : 0;
  if (id == sceneId_) return;
  // A new load of the game scene: the menu again, or the next level starting at once.
  sceneId_ = id;
  playStart_.reset();
}

void AutoPlayer::watchWallet() {
  Wallet* wallet = Wallet::Instance;
  if (wallet == nullptr || wallet->instanceId() == walletId_) return;
  walletId_ = wallet->instanceId();
  auto last = std::make_shared<float>(PlayerPrefs::GetFloat(keys::kMoney));
  wallet->MoneyChange.AddListener(
      [this, last](float total) {
        const double change = static_cast<double>(total) - *last;
        (change > 0 ? earned_ : paidOut_) += std::fabs(change);
        *last = total;
      },
      wallet);
}

bool AutoPlayer::closeWindowsThatOpenedThemselves() {
  const MenuUI* menu = MenuUI::Instance;
  const GameUI* hud = GameUI::Instance;
  if (menu != nullptr && Settled(menu->offlineEarnWindow)) return tap("OfflineEarnWindowCloseButton");
  if (hud != nullptr && Settled(hud->RateUsUI)) return tap("RateLaterButton");
  if (hud != nullptr && Settled(hud->NotAdsLoadUI)) return tap("NoVideoOkButton");
  return false;
}

void AutoPlayer::finishLevel(bool won) {
  const QuestManager* director = QuestManager::Instance;
  LevelResult result;
  result.level = PlayerData::DisplayLevel();
  result.won = won;
  result.seconds = playSeconds();
  result.enemies = director != nullptr ? director->countEnemyUnit : 0;
  result.bosses = director != nullptr ? director->countBossUnit : 0;
  result.spent = shopper_.takeSpent();
  result.purchases = shopper_.takePurchases();
  if (const MainBuild* castle = MainBuild::Instance) result.castleHealth = castle->health;
  const std::string button = won ? "CollectButton" : "RetryButton";
  if (!tap(button)) {
    stuck_ = "the " + button + " of the result window cannot be pressed";
    return;
  }
  pending_ = result;
  pendingFrames_ = kResultFrames;
}

std::optional<Vector3> AutoPlayer::PickTarget() {
  Groups groups;
  Gather<Enemy>(groups, true);
  Gather<Boss>(groups, false);
  std::optional<Vector3> best;
  for (const auto& [key, g] : groups) {
    const Vector3 centre = g.centre();
    // Only what the marker can reach; the nearest to the castle (the -x end) first.
    if (centre.x > CanonPointController::kMaxX) continue;
    if (!best || centre.x < best->x) {
      const Vector3 velocity = g.velocity / static_cast<float>(g.count);
      best = CanonController::Instance ? AutoSwiper::Lead(centre, velocity)
                                       : CatapultAim::Lead(centre, velocity);
    }
  }
  if (best) {
    best->x = math::Clamp(best->x, CanonPointController::kMinX, CanonPointController::kMaxX);
    best->z = math::Clamp(best->z, CanonPointController::kMinZ, CanonPointController::kMaxZ);
  }
  return best;
}

bool AutoPlayer::CrowdAtTheDefenders() {
  for (const Boss* boss : FindObjectsOfType<Boss>())
    if (!boss->isdead && boss->transform()->position().x < kPressingX) return true;
  int pressing = 0;
  for (const Enemy* enemy : FindObjectsOfType<Enemy>())
    if (!enemy->isdead && enemy->transform()->position().x < kPressingX) ++pressing;
  return pressing >= kRampageCrowd;
}

bool AutoPlayer::rampageStep() {
  if (!rampagesOn) return false;
  const Rampage* rampage = FindObjectOfType<Rampage>();
  if (rampage == nullptr || rampage->running(0) || rampage->running(1)) return false;
  if (FindButton("RampageButton") == nullptr || !CrowdAtTheDefenders()) return false;
  tap("RampageButton");
  ++rampages_;
  return true;
}

bool AutoPlayer::aimStep() {
  Input& input = engine_.system<Input>();
  switch (drag_) {
    case Drag::Pressed: {
      const CanonPointController* marker = CanonPointController::Instance;
      if (marker == nullptr || input.pressedObject() != marker->gameObject()) {
        // Something else took the press: let go and try again a little later.
        input.injectPointer(TouchPhase::Ended, dragFrom_.x, dragFrom_.y);
        drag_ = Drag::None;
        aimCooldown_ = kAimRetryFrames;
        return true;
      }
      input.injectPointer(TouchPhase::Moved, dragTo_.x, dragTo_.y);
      drag_ = Drag::Moved;
      return true;
    }
    case Drag::Moved:
      input.injectPointer(TouchPhase::Ended, dragTo_.x, dragTo_.y);
      drag_ = Drag::None;
      ++shots_;
      return true;
    case Drag::None:
      break;
  }
  if (aimCooldown_ > 0) {
    --aimCooldown_;
    return false;
  }
  if (!CatapultAim::Ready()) return false;
  const std::optional<Vector3> target = PickTarget();
  if (!target) return false;
  const std::optional<Vector2> from = CatapultAim::MarkerScreenPoint();
  const std::optional<Vector2> to = CatapultAim::ScreenPointOver(*target);
  if (!from || !to) return false;
  dragFrom_ = *from;
  dragTo_ = *to;
  input.injectPointer(TouchPhase::Began, from->x, from->y);
  drag_ = Drag::Pressed;
  return true;
}

void AutoPlayer::beforeFrame() {
  if (stuck_) return;
  if (pending_) {
    if (--pendingFrames_ > 0) return;
    pending_->gold = Wallet::StoredMoney();
    pending_->earned = static_cast<int>(std::lround(std::exchange(earned_, 0.0)));
    pending_->paidOut = static_cast<int>(std::lround(std::exchange(paidOut_, 0.0)));
    results_.push_back(*pending_);
    pending_.reset();
    if (onLevel) onLevel(results_.back());
    return;
  }
  watchScene();
  watchWallet();
  if (idleFrames_ > 0) {
    --idleFrames_;
    return;
  }
  const GameUI* hud = GameUI::Instance;
  const MenuUI* menu = MenuUI::Instance;
  if (hud == nullptr || menu == nullptr) return;  // the boot scene, or a reload on its way
  if (drag_ == Drag::None && viewer_.beforeFrame()) {
    idleFrames_ = kSettleFrames;
    return;
  }
  if (closeWindowsThatOpenedThemselves()) return;
  if (tutor_.step()) return;

  const bool onMenu = menu->MenuUIWrapper && menu->MenuUIWrapper->activeInHierarchy();
  if (onMenu) {
    if (!tap("PlayButton")) stuck_ = "the menu has no play button to press";
    return;
  }
  if (!playStart_) playStart_ = engine_.clock().time;

  if (QuestManager::isWinner && Settled(hud->WinnerWindow)) {
    finishLevel(true);
    return;
  }
  if (MainBuild::Isdead && Settled(hud->FailedWindow)) {
    finishLevel(false);
    return;
  }
  if (drag_ == Drag::None && caster_.step()) return;
  if (swiper_.step(engine_) || aimStep()) return;
  if (rampageStep()) return;
  // A hint that is still up (the catapult cannot aim yet) goes at a tap anywhere.
  for (const Ref<GameObject>* hint : {&menu->blackBG, &menu->blackBG2}) {
    if (*hint && (*hint)->activeInHierarchy()) {
      if (auto* rect = (*hint)->GetComponent<UiRect>())
        tapAt(rect->screenCenter() + Vector2(0.0f, rect->screenRect().height * 0.3f));
      return;
    }
  }
  // The first level's hints hold the field menus open until the tutorial is over.
  if (PlayerPrefs::HasKey(keys::kTutorialUI)) shopper_.step();
}

}  // namespace rp
