#include "app/Assets.h"
#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/content/ResearchContent.h"
#include "app/scenes/content/SoundBank.h"
#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/audio/AudioSource.h"
#include "game/spells/Rampage.h"
#include "game/state/Wallet.h"
#include "game/upgrades/BoostDamage.h"
#include "game/upgrades/EarnBuild.h"
#include "game/upgrades/IncomeMoney.h"
#include "game/upgrades/SaveTimers.h"
#include "game/upgrades/TapDamage.h"
#include "game/upgrades/UpgradeCatapults.h"
#include "game/upgrades/UpgradeDetails.h"

namespace rp {

namespace {

// The effect an item improves, on the item's own object (the catapult attack reads its item there), or
// the rampage's own object for its length; returns the object that carries it.
GameObject* addEffect(GameObject* item, const std::string& effect, const ResearchContent& content,
                      GameSceneParts& parts) {
  if (effect == "Rampage") {
    if (parts.rampage != nullptr) return parts.rampage->gameObject();
    Debug::LogWarning("research: the scene has no rampage to lengthen");
  } else if (effect == "EarnBuild") {
    item->AddComponent<EarnBuild>()->_wallet = parts.wallet;
  } else if (effect == "IncomeMoney") {
    item->AddComponent<IncomeMoney>();
  } else if (effect == "BoostDamage") {
    item->AddComponent<BoostDamage>();
  } else if (effect == "TapDamage") {
    item->AddComponent<TapDamage>();
  } else if (effect == "UpgradeCatapults") {
    item->AddComponent<UpgradeCatapults>()->_attack = content.catapultAttack;
  }
  return item;
}

}  // namespace

void BuildResearch(GameSceneParts& parts) {
  const ResearchContent content = ResearchContent::Load(AssetDir() / "upgrades" / "research.json");
  GameObject* root = GameObject::Create("Research");
  root->AddComponent<SaveTimers>();
  // The confirm chime (numbered effect 3) when a research starts or speeds up.
  auto* chime = root->AddComponent<AudioSource>(SoundBank::Load(AssetDir() / "sounds").sfx(3));
  chime->playOnAwake = false;
  std::vector<UpgradeDetails*> items;
  for (const ResearchContent::Item& item : content.items) {
    GameObject* o = GameObject::Create("Research " + item.name, root->transform());
    // The effect wakes before the item, which may complete a research before the first frame.
    GameObject* effect = addEffect(o, item.effect, content, parts);
    auto* details = o->AddComponent<UpgradeDetails>();
    details->Id = item.id;
    details->TimeResearch = item.times;
    details->Price = item.prices;
    details->gemPrice = item.gemPrices;
    details->ActiveElemeny = effect;
    details->_clickAudios = chime;
    details->_wallet = parts.wallet;
    items.push_back(details);
  }
  BuildResearchScreen(content, items);
}

}  // namespace rp
