/*
 * Builds the tower sites of the game scene. The content, the sounds, the models and one arrow
 * template are prepared once and shared by all sites. Site makes one place with its Tower and fits
 * it with the three buildings that can stand there. The sites are collected in a TowerWrapper,
 * which is put into the scene parts once it is filled.
 */
#include <string>

#include "app/Assets.h"
#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/content/DefenderContent.h"
#include "app/scenes/content/SoundBank.h"
#include "app/scenes/content/TowerContent.h"
#include "app/scenes/models/DefenderModels.h"
#include "app/scenes/models/TowerModels.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/LayerMask.h"
#include "game/defenders/Tower.h"
#include "game/defenders/TowerArrows.h"
#include "game/defenders/TowerWrapper.h"

namespace rp {

namespace {

AudioSource* Sound(GameObject* on, const SoundBank& sounds, const char* name, float volume) {
  auto* source = on->AddComponent<AudioSource>(sounds.clip(name));
  // Without this the source would sound as soon as its object wakes; it is left to other code to
  // play it.
  source->playOnAwake = false;
  source->volume = volume;
  return source;
}

// The arrow tower's bow shoots the archers' first arrow.
GameObject* ArrowTemplate() {
  const DefenderContent defenders = DefenderContent::Load(AssetDir() / "defenders");
  const DefenderContent::Line& archers = defenders.archers;
  // The look falls back in steps: the archers' start projectile, then their first tier, then a
  // default look. The empty check has to come before front(), which needs at least one element.
  const DefenderContent::ProjectileLook look =
      archers.startProjectile ? *archers.startProjectile
                              : (archers.projectileTiers.empty() ? DefenderContent::ProjectileLook{}
                                                                 : archers.projectileTiers.front());
  return DefenderModels().projectileTemplate(look, archers.projectileMass, archers.projectileRadius,
                                             1 << LayerMask::Define(kEnemyLayer));
}

// The index runs from 0 to TowerWrapper::kSites - 1 and picks the position directly, so the
// content must hold a position for each of them.
Tower* Site(GameObject* root, int index, const TowerContent& content, TowerModels& models, GameObject* arrow,
            const SoundBank& sounds) {
  GameObject* site = GameObject::Create("TowerSite" + std::to_string(index), root->transform());
  site->transform()->setPosition(content.sites[static_cast<std::size_t>(index)]);
  auto* tower = site->AddComponent<Tower>();
  tower->pickUpParticle = models.siteMarker(site->transform());
  tower->healInterval = content.healing.interval;
  tower->goldInterval = content.gold.interval;
  tower->goldAmount = content.goldAmount;

  const TowerModels::ArrowTower arrows = models.arrowTower(site->transform());
  // The shooter sits on the building's model and not on the site, so it belongs to that building
  // alone.
  auto* shooter = arrows.model->AddComponent<TowerArrows>();
  shooter->projectiles = arrow;
  shooter->spawnPosition = arrows.release;
  shooter->range = content.arrowRange;
  shooter->damage = content.arrowDamage;
  shooter->interval = content.arrows.interval;
  shooter->_audioSource = Sound(arrows.model, sounds, "arrowShot", 0.5f);

  const TowerModels::GoldTower gold = models.goldTower(site->transform());
  tower->_coinAddAnim = gold.coin;
  // The order is healing shrine, arrow tower, gold tower. Code that picks a building by its index
  // depends on it.
  tower->towerSpells = {models.healingShrine(site->transform()), arrows.model, gold.model};
  return tower;
}

}  // namespace

void BuildTowers(GameSceneParts& parts) {
  const TowerContent content = TowerContent::Load(AssetDir() / "defenders");
  const SoundBank sounds = SoundBank::Load(AssetDir() / "sounds");
  GameObject* root = GameObject::Create("Towers");
  auto* wrapper = root->AddComponent<TowerWrapper>();
  // The sites find their build sound on their parent.
  Sound(root, sounds, "towerBuild", 0.8f);
  TowerModels models;
  GameObject* arrow = ArrowTemplate();
  // Sites are added in index order, so the wrapper's list follows the order of the positions in
  // the content.
  for (int i = 0; i < TowerWrapper::kSites; ++i)
    wrapper->towers.emplace_back(Site(root, i, content, models, arrow, sounds));
  parts.towers = wrapper;
}

}  // namespace rp
