/*
 * Turns a screen's name into calls on the objects of the running scene. Prepare changes the save
 * before the scene loads, NeedsPlay tells the caller whether a level has to be started first, and
 * Open then runs down a chain of names and hands the ones it does not know to openSpell. The
 * branches look their objects up at that moment through singletons or a scene search, so Open is
 * of use only once the scene is up.
 */
#include "app/DevScreens.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "game/battle/ChestPickUp.h"
#include "game/battle/MainBuild.h"
#include "game/battle/QuestManager.h"
#include "game/battle/RandomChest.h"
#include "game/defenders/AddWarriors.h"
#include "game/defenders/TowerWrapper.h"
#include "game/spells/AdsButton.h"
#include "game/spells/MineController.h"
#include "game/spells/Rampage.h"
#include "game/spells/RandomSpell.h"
#include "game/spells/SpellsWrapper.h"
#include "game/state/Wallet.h"
#include "game/upgrades/UpgradeDetails.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"
#include "ui/ResearchWindow.h"
#include "ui/SettingsWindow.h"
#include "ui/WindowsUI.h"

namespace rp {

bool DevScreens::NeedsPlay(const std::string& screen) {
  // The names listed here open from the menu. Any other name counts as needing play, a misspelt
  // one included, so a new menu screen has to be added here as well as in Open.
  return !screen.empty() && screen != "offline" && screen != "rate" && screen != "notice" &&
         screen != "settings";
}

void DevScreens::Prepare(const std::string& screen) {
  if (screen != "offline") return;
  Device& device = Engine::Current().system<Device>();
  // Replaces the saved time: with the device's clock at 14:00, 13:30 is stored, as local time in
  // the device's own text format.
  PlayerPrefs::SetString(keys::kLastSession,
                         device.formatLocalDateTime(device.now() - std::chrono::minutes(30)));
}

namespace {

// The research window with a countdown running: when none runs, the first research the gold covers
// starts.
void openResearch() {
  const std::vector<UpgradeDetails*> items = FindObjectsOfType<UpgradeDetails>();
  const auto startable = [](const UpgradeDetails* item) {
    return item->hasEffect() && !item->maxed() && Wallet::StoredMoney() >= item->GetCurrentPrice();
  };
  // A countdown already running is enough for the picture, so nothing more is started then.
  if (std::none_of(items.begin(), items.end(), [](const UpgradeDetails* item) { return item->running(); })) {
    if (auto first = std::find_if(items.begin(), items.end(), startable); first != items.end())
      (*first)->Upgrade();
  }
  // Opens even when no research could be started; the window then shows no countdown.
  if (ResearchWindow* window = ResearchWindow::Instance) window->Open();
}

}  // namespace

// One tower of each kind on the first three sites, bought through their menus; the last site stays free.
void DevScreens::buildTowers() {
  TowerWrapper* towers = FindObjectOfType<TowerWrapper>();
  if (towers == nullptr) return;
  for (int kind = 0; kind < 3; ++kind) {
    // The same index picks first the site and then the kind of tower. ActivateTower is given no
    // site, so the site's menu has to be opened before it: kind 1 opens the second site's menu and
    // buys the second kind.
    towers->ActivateTowerButtonsWrapper(kind);
    towers->ActivateTower(kind);
  }
}

namespace {

// A chest placed on the field now and tapped open.
void openChest() {
  RandomChest* chests = RandomChest::Instance;
  if (chests == nullptr) return;
  chests->PlaceChest();
  // The box is looked up only after PlaceChest; if it is unset or has no ChestPickUp, nothing is
  // opened.
  if (ChestPickUp* chest = chests->chestBox ? chests->chestBox->GetComponent<ChestPickUp>() : nullptr)
    chest->Open();
}

}  // namespace

// A rampage from its button's slot, paid in gold.
void DevScreens::buyRampage() {
  Rampage* rampage = FindObjectOfType<Rampage>();
  // Index 0 is the price of the slot used below, so the two have to change together.
  if (rampage == nullptr || Wallet::StoredMoney() < Rampage::kCost[0]) {
    Debug::LogWarning("--open: no rampage the gold covers");
    return;
  }
  rampage->UseRampage(0);
}

// Double speed and triple gold, as their watched videos grant them.
void DevScreens::grantBoosts() {
  if (AdsButton* boosts = AdsButton::Instance) {
    boosts->GrantTimeX2();
    boosts->GrantGoldX3();
  }
}

bool DevScreens::openSpell(const std::string& screen) {
  static const std::map<std::string, int> spells{
      {"heal", SpellsWrapper::kHealId},    {"meteor", SpellsWrapper::kMeteorId},
      {"stun", SpellsWrapper::kStunId},    {"bomber", SpellsWrapper::kBomberId},
      {"mine", SpellsWrapper::kMineId},    {"ice", SpellsWrapper::kIceId},
      {"poison", SpellsWrapper::kPoisonId}};
  SpellsWrapper* book = SpellsWrapper::Instance;
  if (screen == "spells") {
    // Handled before the check on the spell book, because the wheel does not need one.
    if (RandomSpell* wheel = RandomSpell::Instance) wheel->OpenSpell();
    return true;
  }
  const auto spell = spells.find(screen);
  if (spell == spells.end() || book == nullptr) return false;
  // The wheel's free path: the picture spends none of the saved free uses.
  book->isRandom = true;
  book->AdsSpells(spell->second);
  // Poison has one step more than the other spells: its handle has to be let go before the cloud
  // drops, and calling OnMouseUp stands in for the player's release.
  if (screen == "poison" && book->poisonActivator)
    if (auto* handle = book->poisonActivator->GetComponent<MineController>()) handle->OnMouseUp();
  return true;
}

bool DevScreens::Open(const std::string& screen) {
  GameUI* hud = GameUI::Instance;
  MenuUI* menu = MenuUI::Instance;
  // Both are required whatever the screen, so the branches below use them without checking again.
  if (hud == nullptr || menu == nullptr) {
    Debug::LogWarning("--open " + screen + ": the game scene is not up");
    return false;
  }
  // A level window is the picture: the first level's hints step aside (nothing is saved).
  if (NeedsPlay(screen) && screen != "hint") {
    // Either reference may be empty. The "hint" screen skips this because the tutorial itself is
    // its picture.
    for (const Ref<GameObject>* hint : {&menu->handObj, &menu->blackBG})
      if (*hint) (*hint)->SetActive(false);
  }
  if (screen == "pause") {
    hud->PauseActive();
  } else if (screen == "win") {
    hud->PlayerWinner();
  } else if (screen == "failed") {
    // The castle falls the way it does in play.
    if (MainBuild* castle = MainBuild::Instance) {
      // Damage equal to all the health the castle has left, so a castle with 250 left takes 250.
      castle->TakeDamage(castle->health);
    } else {
      // With no castle to bring down, the HUD is told of the failure directly.
      hud->LevelFailed();
    }
  } else if (screen == "dead") {
    hud->PlayerDeath();
  } else if (screen == "header") {
    hud->AdsAdd1k_Coins();
  } else if (screen == "upgrade") {
    hud->AdsWarrioirUpgrade();
  } else if (screen == "rate") {
    hud->OpenRateWindow();
  } else if (screen == "noads") {
    hud->OpenNoAdsWindow();
  } else if (screen == "canon") {
    hud->OpenCanonComingWindow();
  } else if (screen == "notice") {
    // The sample text only fills an empty description; a notice that is already set is shown as it
    // is.
    if (GetIds* settings = GetIds::Instance; settings != nullptr && settings->noticeVipDescription.empty())
      settings->noticeVipDescription =
          "The spring siege has begun!\nDefend the castle for three days to earn a "
          "golden catapult.";
    if (WindowsUI* windows = WindowsUI::Instance) windows->OpenNoticeWindow();
  } else if (screen == "hint") {
    menu->openTutorial();
  } else if (screen == "research") {
    openResearch();
  } else if (screen == "line") {
    if (AddWarriors* popUp = FindObjectOfType<AddWarriors>()) popUp->ActivateWarriorButtonsWrapper(0);
  } else if (screen == "towers") {
    buildTowers();
  } else if (screen == "rampage") {
    buyRampage();
  } else if (screen == "boosts") {
    // The rampage joins the two boosts in the picture. When the gold does not cover it, buyRampage
    // logs a warning and the boosts stay on.
    grantBoosts();
    buyRampage();
  } else if (screen == "build") {
    // Leaves the first site's menu open with nothing bought, unlike "towers", which buys through
    // it.
    if (TowerWrapper* towers = FindObjectOfType<TowerWrapper>()) towers->ActivateTowerButtonsWrapper(0);
  } else if (screen == "video") {
    // The offer is opened first, then its watch button is pressed.
    hud->AdsAdd1k_Coins();
    hud->watchHeaderAdsButton();
  } else if (screen == "chest") {
    openChest();
  } else if (screen == "field") {
    // The battle with nobody coming: the baseline a level's frame is measured against.
    if (QuestManager* director = QuestManager::Instance) director->StopAllCoroutines();
  } else if (screen == "settings") {
    if (SettingsWindow* settings = FindObjectOfType<SettingsWindow>()) settings->Open();
  } else if (screen != "offline" && !openSpell(screen)) {
    // Reached for an unknown name, and also for a spell's name when there is no spell book. The
    // condition above casts the spell while it is being tested; "offline" stops short of that, as
    // Prepare has already done its part.
    Debug::LogWarning("--open: no screen called '" + screen + "'");
    return false;
  }
  // Says that the name was recognised: a branch that found its object missing and did nothing also
  // ends here.
  return true;
}

}  // namespace rp
