#include "app/AutoShopper.h"

#include <array>
#include <utility>

#include "engine/Engine.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiWindow.h"
#include "game/defenders/AddArchers.h"
#include "game/defenders/AddWarriors.h"
#include "game/defenders/TowerWrapper.h"
#include "game/spells/ButtonInfo.h"
#include "game/state/Wallet.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/CanonUpgrade.h"
#include "game/upgrades/EarnBuild.h"
#include "game/upgrades/IncomeMoney.h"
#include "game/upgrades/UpgradeCatapults.h"
#include "game/upgrades/UpgradeDetails.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"
#include "ui/GameUI.h"
#include "ui/ResearchWindow.h"

namespace rp {

namespace {

// Frames between one finished purchase and the next look at the prices, so the catapult keeps aiming.
constexpr int kFramesBetweenPurchases = 20;
// The arrow tower: the one kind that fights for a player who does not tap.
constexpr int kArrowTower = 1;
const char* const kCloseResearch = "ResearchWindowCloseButton";

// A line as its buttons are named ("Sword": SwordUpgradeButton, SwordLineButton, SwordAddUnitButton …).
struct Line {
  LineUpgrade* upgrade = nullptr;
  const LinePopUp* popUp = nullptr;
  const char* name = "";
};

std::array<Line, 3> Lines() {
  return {Line{WarriorsCoreUpgrade::Line(0), FindObjectOfType<AddWarriors>(), "Sword"},
          Line{WarriorsCoreUpgrade::Line(1), FindObjectOfType<AddWarriors>(), "Spear"},
          Line{FindObjectOfType<ArcherCoreUpgrade>(), FindObjectOfType<AddArchers>(), "Archer"}};
}

// What a player who only aims the catapult gets from a research: gold and the catapult's blast.
bool PaysOff(const UpgradeDetails& research) {
  const GameObject* effect = research.ActiveElemeny.get();
  return effect != nullptr && (effect->GetComponent<EarnBuild>() || effect->GetComponent<IncomeMoney>() ||
                               effect->GetComponent<UpgradeCatapults>());
}

bool Open(const Ref<GameObject>& menu) {
  return menu && menu->activeInHierarchy();
}

// A line's pop-up or a tower site's menu is open (a hint opens the first fallen row's by itself).
bool FieldMenuOpen() {
  const AddWarriors* warriors = FindObjectOfType<AddWarriors>();
  const AddArchers* archers = FindObjectOfType<AddArchers>();
  const TowerWrapper* towers = FindObjectOfType<TowerWrapper>();
  if (warriors != nullptr && Open(warriors->_mainWarriorButtonsWrapper)) return true;
  if (archers != nullptr && Open(archers->_mainArcherButtonsWrapper)) return true;
  if (towers == nullptr) return false;
  for (const Ref<GameObject>& menu : towers->_mainTowerButtonsWrapper)
    if (Open(menu)) return true;
  return false;
}

// The upgrade-for-a-video window, which a press on a button showing its video offer opens.
bool VideoOfferOpen() {
  const GameUI* hud = GameUI::Instance;
  return hud != nullptr && hud->AdsWindowsUI && hud->AdsWindowsUI->isShown() &&
         !hud->AdsWindowsUI->isAnimating();
}

bool WindowMoving() {
  const ResearchWindow* research = ResearchWindow::Instance;
  return research != nullptr && research->window && research->window->isAnimating();
}

}  // namespace

bool AutoShopper::step() {
  if (!enabled) return false;
  settle();
  if (WindowMoving()) return true;
  if (!plan_) {
    if (VideoOfferOpen()) return tapButton_("AdsWindowsUICloseButton");
    if (ResearchWindow::Instance && ResearchWindow::Instance->isOpen()) return tapButton_(kCloseResearch);
    if (cooldown_ > 0) {
      --cooldown_;
      return false;
    }
    // Whatever opened a menu over the field, the plans start with none open.
    if (FieldMenuOpen()) return tapClearField();
    plan_ = choose();
    if (!plan_) {
      cooldown_ = kFramesBetweenPurchases;
      return false;
    }
    checking_ = {plan_->price, Wallet::StoredMoney()};
  }
  const std::string next = plan_->taps.front();
  plan_->taps.pop_front();
  const bool pressed = next.empty() ? tapClearField() : tapButton_(next);
  if (pressed && !plan_->taps.empty()) return true;
  plan_.reset();
  cooldown_ = kFramesBetweenPurchases;
  if (pressed) return true;
  // A button that is not there ends the plan, and closes what the plan opened.
  checking_.reset();
  return closeMenus();
}

bool AutoShopper::closeMenus() {
  const ResearchWindow* research = ResearchWindow::Instance;
  if (research != nullptr && research->isOpen()) return tapButton_(kCloseResearch);
  return tapClearField();
}

int AutoShopper::takeSpent() {
  settle();
  return std::exchange(spent_, 0);
}

int AutoShopper::takePurchases() {
  settle();
  return std::exchange(purchases_, 0);
}

void AutoShopper::settle() {
  if (plan_ || !checking_) return;
  // Kills may pay a little while the taps go in; a purchase takes its whole price at once.
  if (Wallet::StoredMoney() < checking_->second - checking_->first / 2) {
    spent_ += checking_->first;
    ++purchases_;
  }
  checking_.reset();
}

std::optional<AutoShopper::Purchase> AutoShopper::choose() const {
  if (std::optional<Purchase> fill = fillRow()) return fill;
  const int gold = Wallet::StoredMoney();
  const std::optional<Purchase> lasting = chooseLasting(gold);
  if (lasting && lasting->price <= gold) return lasting;
  return tower(gold - (lasting ? lasting->price : 0));
}

std::optional<AutoShopper::Purchase> AutoShopper::fillRow() const {
  for (const Line& line : Lines()) {
    auto* warriors = dynamic_cast<WarriorsCoreUpgrade*>(line.upgrade);
    if (warriors == nullptr || !warriors->addWarriorBtn || !warriors->addWarriorBtn->interactable) continue;
    if (warriors->fillRowPrice > Wallet::StoredMoney()) continue;
    const std::string name = line.name;
    return Purchase{warriors->fillRowPrice, {name + "LineButton", name + "FillRowButton", ""}};
  }
  return std::nullopt;
}

// Thrifty: the cheapest, saved up for. Spender: the dearest the gold covers now, or, when none is in
// reach, nothing to save for (the gold goes to a tower).
std::optional<AutoShopper::Purchase> AutoShopper::chooseLasting(int gold) const {
  std::optional<Purchase> best;
  for (Purchase& offer : lastingPurchases()) {
    if (mode == Mode::Thrifty ? !best || offer.price < best->price
                              : offer.price <= gold && (!best || offer.price > best->price))
      best = std::move(offer);
  }
  return best;
}

std::vector<AutoShopper::Purchase> AutoShopper::lastingPurchases() const {
  std::vector<Purchase> offers;
  for (const Line& line : Lines()) {
    if (line.upgrade == nullptr) continue;
    const std::string name = line.name;
    if (line.upgrade->nextRowStronger() && !Open(line.upgrade->adsBlockImage))
      offers.push_back({line.upgrade->GetCurrentPrice(), {name + "UpgradeButton"}});
    if (line.popUp == nullptr) continue;
    if (const LinePopUp::SlotOffer* slot = line.popUp->NextSlot(line.upgrade->id))
      offers.push_back({slot->price, {name + "LineButton", name + "AddUnitButton", ""}});
  }
  if (const CanonUpgrade* catapult = CanonUpgrade::Instance;
      catapult != nullptr && !catapult->atMaximum() && !Open(catapult->adsBlockImage))
    offers.push_back({catapult->GetCurrentPrice(), {"CanonUpgradeButton"}});
  if (std::optional<Purchase> research = nextResearch()) offers.push_back(std::move(*research));
  return offers;
}

// One research at a time, the cheapest: a player looks in again once it is done.
std::optional<AutoShopper::Purchase> AutoShopper::nextResearch() const {
  std::optional<Purchase> research;
  for (const UpgradeDetails* item : FindObjectsOfType<UpgradeDetails>()) {
    if (!PaysOff(*item)) continue;
    if (item->running()) return std::nullopt;
    if (item->maxed() || (research && research->price <= item->GetCurrentPrice())) continue;
    research =
        Purchase{item->GetCurrentPrice(),
                 {"ResearchButton", "ResearchStart" + std::to_string(item->Id) + "Button", kCloseResearch}};
  }
  return research;
}

std::optional<AutoShopper::Purchase> AutoShopper::tower(int goldLeft) const {
  const TowerWrapper* towers = FindObjectOfType<TowerWrapper>();
  if (towers == nullptr || static_cast<int>(towers->_towerButtonInfo.size()) <= kArrowTower)
    return std::nullopt;
  const ButtonInfo* arrows = towers->_towerButtonInfo[kArrowTower].get();
  if (arrows == nullptr || arrows->price > goldLeft) return std::nullopt;
  for (std::size_t site = 0; site < towers->towersBusy.size(); ++site) {
    if (towers->towersBusy[site] != 0) continue;
    return Purchase{arrows->price,
                    {"TowerSite" + std::to_string(site) + "Button",
                     "TowerKind" + std::to_string(kArrowTower) + "Button"}};
  }
  return std::nullopt;
}

bool AutoShopper::tapClearField() {
  const Display& display = engine_.system<Display>();
  const EventSystem& events = engine_.system<EventSystem>();
  // Grass at the far left of the field, away from the catapult's marker and the towers.
  for (const Vector2 share : {Vector2(0.1f, 0.6f), Vector2(0.05f, 0.5f), Vector2(0.1f, 0.75f)}) {
    const Vector2 at(static_cast<float>(display.width()) * share.x,
                     static_cast<float>(display.height()) * share.y);
    if (events.isScreenPointOverControl(at)) continue;
    tapPoint_(at);
    return true;
  }
  return false;
}

}  // namespace rp
