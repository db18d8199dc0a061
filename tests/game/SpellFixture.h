/*
 * Sets up the spell book and the spell wheel with the objects they point to, and gives tests short
 * ways to read the results. Construction stores the gem balance, creates the supporting
 * components, wires book and wheel on an inactive root, then activates it and runs one frame.
 * Afterwards a test acts through the public pointers or tapScreen() and checks gems, free uses or
 * logged events. The fixture keeps a reference to the world, which must outlive it.
 */
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/catapult/CanonPointController.h"
#include "game/spells/RandomSpell.h"
#include "game/spells/SpellsWrapper.h"
#include "game/state/Wallet.h"
#include "services/analytics/AppMetEvents.h"
#include "services/save/SaveKeys.h"
#include "services/settings/GetIds.h"
#include "tests/support/TestWorld.h"

namespace rp::test {

// A level's spell book and wheel in a small scene: the wallet, the analytics reporter, the labels, the
// meteor shower, the placement handles, the stun set, the catapult's marker and the wheel's faces.
class SpellFixture {
 public:
  explicit SpellFixture(TestWorld& world, int gems = 0) : world_(world) {
    // Written before the Wallet is created, so the balance is already stored when that component
    // wakes.
    PlayerPrefs::SetInt(keys::kGems, gems);
    GameObject::Create("Settings")->AddComponent<GetIds>();
    wallet = GameObject::Create("Wallet")->AddComponent<Wallet>();
    GameObject::Create("Analytics")->AddComponent<AppMetEvents>();
    marker = GameObject::Create("CanonPoint")->AddComponent<CanonPointController>();
    GameObject* root = GameObject::Create("Spells");
    root->SetActive(false);  // wakes once its fields are set, as a built scene does
    book = root->AddComponent<SpellsWrapper>();
    wheel = root->AddComponent<RandomSpell>();
    for (int i = 0; i < SpellsWrapper::kSpells; ++i) {
      book->itemsTxt[i] =
          GameObject::Create("Price" + std::to_string(i), root->transform())->AddComponent<Text>();
      book->freeTxt[i] =
          GameObject::Create("Free" + std::to_string(i), root->transform())->AddComponent<Text>();
    }
    book->meteorActivator = GameObject::Create("Meteor");
    // The meteor, mine and poison objects start hidden, so a test can see a spell switch them on;
    // the stun set stays active.
    book->meteorActivator->SetActive(false);
    book->mineActivator = GameObject::Create("MineHandle");
    book->mineActivator->SetActive(false);
    book->poisonActivator = GameObject::Create("PoisonHandle");
    book->poisonActivator->SetActive(false);
    book->stunWrapper = GameObject::Create("Stun");
    GameObject* frost = GameObject::Create("Frost");
    // The particle system is added while its object is inactive, so playOnAwake is already off
    // when the object wakes. Added to an active object, it would wake with its default settings.
    frost->SetActive(false);
    book->_iceParticles = frost->AddComponent<ParticleSystem>();
    book->_iceParticles->main.playOnAwake = false;
    frost->SetActive(true);
    wheel->popupObj = GameObject::Create("Panel");
    wheel->popupObj->AddComponent<CanvasGroup>();
    wheel->powerIcon = GameObject::Create("PowerIcon");
    wheel->CloseIcon = GameObject::Create("CloseIcon");
    // The bound is inclusive: the idle face has the last index, so there are kIdleFace + 1 faces.
    for (int i = 0; i <= RandomSpell::kIdleFace; ++i)
      wheel->spellImages.emplace_back(GameObject::Create("Face" + std::to_string(i)));
    // With a single id in the list, a draw from it has one possible outcome, which keeps wheel
    // tests repeatable.
    wheel->spellID = {SpellsWrapper::kMeteorId};
    root->SetActive(true);
    // One frame lets the newly woken components start before the test touches them.
    world_.frames(1);
  }

  int gems() const { return wallet->GetGems(); }
  // Each spell has its own stored counter; one that was never written reads as 3.
  static int freeUses(int spell) { return PlayerPrefs::GetInt(keys::Key(keys::kFreePower, spell), 3); }

  // The analytics events of this name written so far.
  std::vector<nlohmann::json> events(const std::string& name) const {
    // Reads the whole log again on each call, one JSON object per line. A log that does not exist
    // yet gives an empty list, while a malformed line makes the parser throw and fails the test.
    std::vector<nlohmann::json> out;
    std::ifstream in(world_.dataDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      nlohmann::json e = nlohmann::json::parse(line);
      if (e["event"] == name) out.push_back(e);
    }
    return out;
  }

  // A tap anywhere on the screen, released a frame later.
  void tapScreen() {
    Input& input = world_.engine().system<Input>();
    input.injectPointer(TouchPhase::Began, 5.0f, 5.0f);
    input.injectPointer(TouchPhase::Ended, 5.0f, 5.0f);
    // Both pointer events are queued up front, so two frames are needed for the press and then the
    // release to be handled.
    world_.frames(2);
  }

  Wallet* wallet = nullptr;
  CanonPointController* marker = nullptr;
  SpellsWrapper* book = nullptr;
  RandomSpell* wheel = nullptr;

 private:
  TestWorld& world_;
};

}  // namespace rp::test
