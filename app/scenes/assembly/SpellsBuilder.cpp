/*
 * Assembles the spells of the game scene from the spell content and the sound bank. One object
 * carries both the spell book and the random-spell wheel, which are pointed at each other. The
 * helpers take the visible objects from spell_looks and attach the game components to them, and
 * FillBook hands the results to the book. The wallet and the defender lines are taken from the
 * shared scene parts, so what those hold when BuildSpells runs is what the spells get. The panel
 * comes last because it is given the filled book and the wheel.
 */
#include "app/Assets.h"
#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/content/SoundBank.h"
#include "app/scenes/content/SpellContent.h"
#include "app/scenes/models/SpellLooks.h"
#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/spells/BombParticle.h"
#include "game/spells/BombWrapper.h"
#include "game/spells/FiremanCombat.h"
#include "game/spells/Mine.h"
#include "game/spells/MineController.h"
#include "game/spells/PoisonWrapper.h"
#include "game/spells/RandomSpell.h"
#include "game/spells/SpellTranslate.h"
#include "game/spells/SpellsWrapper.h"
#include "game/spells/StunDetected.h"
#include "game/state/Wallet.h"
#include "game/upgrades/ArcherCoreUpgrade.h"
#include "game/upgrades/WarriorsCoreUpgrade.h"

namespace rp {

namespace {

// Each layer index becomes one bit: indices 8 and 9, for example, would give 256 + 512 = 768. The
// meteor shower and the frost share this mask, so a change here alters both.
std::uint32_t HurtMask() {
  return (1u << LayerMask::Define(kEnemyLayer)) | (1u << LayerMask::Define(kGroundLayer));
}

// A placement handle that drops `dropped` where it is let go.
GameObject* Handle(const char* name, spell_looks::Token token, const Vector3& at, const SpellContent& content,
                   GameObject* dropped, SpellsWrapper& book) {
  // The press size is shared by the handles; the name, token, place and dropped object are what
  // tell them apart.
  const spell_looks::Handle handle = spell_looks::PlacementHandle(name, token, at, content.handles.pressSize);
  auto* controller = handle.root->AddComponent<MineController>();
  controller->Mine = dropped;
  controller->pointer = handle.hint;
  controller->_spellsWrapper = &book;
  return handle.root;
}

GameObject* MineTemplate(const SpellContent& content, const SoundBank& sounds) {
  GameObject* mine = spell_looks::MineTemplate(content.mineRadius);
  // The blast stands apart from the mines, which go as they explode.
  mine->AddComponent<Mine>()->_explosionMine = spell_looks::MineBlast(sounds.clip("spellBlast"));
  return mine;
}

GameObject* PoisonTemplate(const SpellContent& content, const SoundBank& sounds) {
  GameObject* cloud = spell_looks::PoisonTemplate(content.poisonSize, sounds.clip("poisonHiss"));
  // The source is looked up on the cloud's own object, so the look has to put it there and not on
  // a child.
  cloud->AddComponent<PoisonWrapper>()->_audioSource = cloud->GetComponent<AudioSource>();
  return cloud;
}

GameObject* BomberTemplate(const SpellContent& content, const SoundBank& sounds) {
  const spell_looks::Bomber looks = spell_looks::BomberTemplate(content.bomber, sounds.clip("spellBlast"));
  auto* bomber = looks.root->AddComponent<BombWrapper>();
  bomber->boolParticle = looks.blast;
  // The blast's sound sits on an object of its own, which carries both the source given to the
  // wrapper and the BombParticle added below.
  bomber->_audioSource = looks.blastSound->GetComponent<AudioSource>();
  looks.blastSound->AddComponent<BombParticle>();
  // The target stands apart from the bomber: as a child it would move along with the walker, which
  // could then never reach it.
  GameObject* target = GameObject::Create("BomberTarget");
  target->transform()->setPosition(content.bomber.target);
  auto* walk = looks.root->AddComponent<SpellTranslate>();
  walk->point = target->transform();
  walk->_speed = content.bomber.speed;
  return looks.root;
}

GameObject* StunSet(const SpellContent& content) {
  const spell_looks::StunSet set = spell_looks::StunPylons(content.stun);
  // Each pylon gets a detector wired to its own collider and beam, so no state is shared between
  // pylons here. The collider is on the pylon's root, the particle system on the beam object.
  for (const spell_looks::StunPylon& pylon : set.pylons) {
    auto* beam = pylon.root->AddComponent<StunDetected>();
    beam->_boxCollider = pylon.root->GetComponent<BoxCollider>();
    beam->particleMissile = pylon.beam;
    beam->_ps = pylon.beam->GetComponent<ParticleSystem>();
  }
  return set.root;
}

// Every burning rock that strikes a unit hurts it; the emitters sway out of step.
GameObject* MeteorShower(const SpellContent& content) {
  GameObject* shower = spell_looks::MeteorShower(content.meteor, HurtMask());
  // The argument true takes in inactive objects as well, so an emitter that starts switched off
  // still gets its component.
  for (ParticleSystem* rocks : shower->GetComponentsInChildren<ParticleSystem>(true)) {
    auto* fire = rocks->gameObject()->AddComponent<FiremanCombat>();
    // The animator is taken from the emitter's parent, so every emitter in the shower has to hang
    // under a parent object.
    fire->_anim = rocks->transform()->parent()->gameObject()->GetComponent<Animator>();
  }
  return shower;
}

ParticleSystem* Frost(const SpellContent& content) {
  ParticleSystem* frost = spell_looks::Frost(content.iceCentre, content.iceSize, HurtMask());
  // The component goes on the child named Shards, not on the root that is returned. Renaming that
  // child in the look would leave the frost without it, with no message. No animator is set,
  // unlike for the meteor's emitters.
  if (Transform* shards = frost->transform()->Find("Shards"))
    shards->gameObject()->AddComponent<FiremanCombat>();
  return frost;
}

// Over the defender lines, where the heal's sparkle rises.
ParticleSystem* HealSparkle(const GameSceneParts& parts) {
  Vector3 centre(-6.0f, -0.8f, 21.0f);
  const std::vector<Transform*>& markers = parts.defenderLines.markers;
  if (!markers.empty()) {
    // The centre is the average of the markers: with z at 13, 21 and 29 it is 63 / 3 = 21. The
    // check for an empty list keeps the division from being by zero and leaves the fixed centre in
    // place.
    Vector3 sum(0.0f);
    for (Transform* m : markers) sum += m->position();
    centre = sum / static_cast<float>(markers.size());
    // The height is fixed, so markers standing higher or lower do not lift or sink the sparkle.
    centre.y = -0.8f;
  }
  return spell_looks::HealSparkle(centre, Vector3(6.0f, 1.0f, 26.0f));
}

void FillBook(SpellsWrapper& book, const SpellContent& content, const SoundBank& sounds,
              GameSceneParts& parts) {
  book._wallet = parts.wallet;
  book._warriorsCoreUpgrade = {parts.defenderLines.sword, parts.defenderLines.spear};
  book._archersCoreUpgrade = parts.defenderLines.archers;
  // The book takes a transform and not a position, so an empty object is made to hold the spawn
  // place.
  GameObject* spawn = GameObject::Create("BomberSpawn");
  spawn->transform()->setPosition(content.bomber.spawn);
  book.spawnPoint = spawn->transform();
  book.bomberWrapper = BomberTemplate(content, sounds);
  book.mineActivator = Handle("MineHandle", spell_looks::Token::Mine, content.handles.mine, content,
                              MineTemplate(content, sounds), book);
  book.poisonActivator = Handle("PoisonHandle", spell_looks::Token::Poison, content.handles.poison, content,
                                PoisonTemplate(content, sounds), book);
  book.stunWrapper = StunSet(content);
  book.meteorActivator = MeteorShower(content);
  book._iceParticles = Frost(content);
  book._healParticles = HealSparkle(parts);
}

}  // namespace

void BuildSpells(GameSceneParts& parts) {
  const SpellContent content = SpellContent::Load(AssetDir() / "spells");
  const SoundBank sounds = SoundBank::Load(AssetDir() / "sounds");
  GameObject* root = GameObject::Create("Spells");
  auto* book = root->AddComponent<SpellsWrapper>();
  auto* wheel = root->AddComponent<RandomSpell>();
  wheel->_wallet = parts.wallet;
  wheel->spellsWrapper = book;
  // Book and wheel refer to each other, so both components must exist before either is wired.
  book->_randomSpell = wheel;
  FillBook(*book, content, sounds, parts);
  ScreenKit kit;
  BuildSpellPanel(kit, parts, *book, *wheel, content.wheelFaces);
}

}  // namespace rp
