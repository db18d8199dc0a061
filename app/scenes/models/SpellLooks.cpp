/*
 * Builds the spells' objects out of colliders, mesh parts and particle systems, and hands back the
 * pointers their behaviours need. Particle systems start in effect, which leaves them stopped and
 * fading; burst turns one into a single puff, hurting makes its particles strike things, and
 * fireBurst joins two bursts into fire and smoke. The public functions then override those
 * defaults, so their settings must come after the helper calls. Mine, poison cloud and bomber are
 * made as templates, while the others are created directly in the scene.
 */
#include "app/scenes/models/SpellLooks.h"

#include <algorithm>
#include <string>

#include "app/scenes/models/CatapultLooks.h"
#include "app/scenes/models/ModelParts.h"
#include "app/scenes/models/UnitModels.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

namespace rp::spell_looks {

namespace {

using model_parts::part;

// Shapes emit along their +z: these turns point it up and down.
constexpr float kUp = -90.0f;
constexpr float kDown = 90.0f;
// How far under the field the stun pylons wait while they are hidden: their volumes are then below
// every unit's.
constexpr float kSunk = 9.0f;

// The source stays silent until something plays it. It is returned so that a caller can adjust it
// further, as the poison cloud does to make it loop.
AudioSource* speaker(GameObject* on, std::shared_ptr<AudioClip> clip, float volume) {
  auto* source = on->AddComponent<AudioSource>(std::move(clip));
  source->playOnAwake = false;
  source->volume = volume;
  return source;
}

// Common start for the particle systems here: stopped, with ranges for speed, size and life. Note
// the order of the ranges, since all three have the same type and a swap would compile.
ParticleSystem* effect(GameObject* o, ParticleSystem::Range speed, ParticleSystem::Range size,
                       ParticleSystem::Range life, Color colour) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.startLifetime = life;
  ps->main.startSpeed = speed;
  ps->main.startSize = size;
  ps->main.startColor = colour;
  ps->colorOverLifetime.enabled = true;
  // Alpha goes from 255 to 200 over the first 70 percent of a life and then to 0, so particles
  // fade instead of popping out. Callers that want other colours replace the whole list.
  ps->colorOverLifetime.color = {{0.0f, Color::Rgb(255, 255, 255)},
                                 {0.7f, Color::Rgb(255, 255, 255, 200)},
                                 {1.0f, Color::Rgb(255, 255, 255, 0)}};
  return ps;
}

// A one-off burst of `count` particles.
ParticleSystem* burst(GameObject* o, int count, ParticleSystem::Range speed, ParticleSystem::Range size,
                      ParticleSystem::Range life, Color colour) {
  auto* ps = effect(o, speed, size, life, colour);
  ps->main.duration = 0.3f;
  ps->main.looping = false;
  // Leaves room for a second burst while the first is still alive: a count of 50 allows 108.
  ps->main.maxParticles = 2 * count + 8;
  // No steady stream, so the particles come only from the one burst at time zero.
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {{0.0f, count}};
  return ps;
}

// Particles that end where they strike a unit or the ground, and tell the emitter what they struck.
void hurting(ParticleSystem* ps, std::uint32_t hurtMask) {
  ps->collision.enabled = true;
  ps->collision.collidesWith = hurtMask;
  ps->collision.collidesWithTriggers = true;
  // A particle that strikes one unit is gone, so it cannot go on to hit another behind it.
  ps->collision.killOnCollision = true;
}

// A fiery burst with smoke, as a mine or a bomb goes off.
void fireBurst(GameObject* root, float size) {
  // `size` scales count, speed and particle size together; at 1 this is 50 particles at speeds of
  // 3 to 8. The counts are cut to whole numbers, so a size below 1/16 would give no smoke.
  auto* flash = burst(root, static_cast<int>(50 * size), {3.0f * size, 8.0f * size},
                      {0.6f * size, 1.3f * size}, {0.35f, 0.8f}, Color::Rgb(255, 200, 90));
  flash->shape.type = ParticleSystem::ShapeType::Hemisphere;
  flash->shape.radius = 0.4f;
  flash->shape.rotation = Vector3(kUp, 0, 0);
  flash->renderer.additive = true;
  flash->colorOverLifetime.color = {{0.0f, Color::Rgb(255, 255, 255)},
                                    {0.5f, Color::Rgb(255, 110, 40)},
                                    {1.0f, Color::Rgb(255, 60, 20, 0)}};
  GameObject* puff = GameObject::Create("Smoke", root->transform());
  // The smoke has its own object because it needs different shape and colour settings. It stays
  // blended, since additive drawing would make dark grey brighten the scene. It also lives longer
  // than the flash, up to 2.6 against 0.8.
  auto* smoke = burst(puff, static_cast<int>(16 * size), {0.8f, 2.4f}, {1.4f * size, 2.6f * size},
                      {1.4f, 2.6f}, Color::Rgb(90, 86, 80, 180));
  smoke->shape.type = ParticleSystem::ShapeType::Hemisphere;
  smoke->shape.radius = 0.8f;
  smoke->shape.rotation = Vector3(kUp, 0, 0);
  smoke->sizeOverLifetime.enabled = true;
  // Puffs grow from 0.6 to 1.5 times their start size while they fade, so the cloud spreads as it
  // thins.
  smoke->sizeOverLifetime.size = FloatCurve::Linear(0.6f, 1.5f);
}

// Draws the small model that tells the spells apart, shared by the placement handles and the mine
// itself. Any kind other than Mine gets the flask.
void token(GameObject* root, Token kind) {
  auto box = MeshBuilder::Box();
  auto ball = MeshBuilder::Icosphere(0.5f, 1);
  if (kind == Token::Mine) {
    part(root, "Shell", MeshBuilder::Cylinder(0.5f, 1.0f, 12), Material::Lit(Color::Rgb(60, 62, 70)),
         {0, 0.18f, 0}, {1.1f, 0.32f, 1.1f});
    // The ball spans heights 0.24 to 0.56 and the shell ends at 0.34, so the light sits partly
    // sunk in it.
    part(root, "Light", ball, Material::Unlit(Color::Rgb(255, 60, 40)), {0, 0.4f, 0}, Vector3(0.32f));
  } else {
    part(root, "Flask", ball, Material::Lit(Color::Rgb(90, 210, 80)), {0, 0.5f, 0}, Vector3(0.9f));
    // Starts at height 0.9, just under the flask's top at 0.95, so no gap shows between them.
    part(root, "Neck", box, Material::Lit(Color::Rgb(200, 230, 200)), {0, 1.05f, 0}, {0.26f, 0.3f, 0.26f});
  }
}

}  // namespace

Handle PlacementHandle(const char* name, Token kind, const Vector3& at, const Vector3& pressSize) {
  GameObject* root = GameObject::Create(name);
  root->transform()->setPosition(at);
  // Presses reach it on any layer; taps and the catapult's rays pass through to the field.
  root->setLayer(LayerMask::NameToLayer("Ignore Raycast"));
  auto* press = root->AddComponent<BoxCollider>();
  press->isTrigger = true;
  press->size = pressSize;
  // Raised by half its height so the box stands on the ground: a height of 3 covers 0 to 3.
  press->center = Vector3(0.0f, 0.5f * pressSize.y, 0.0f);
  const Color glow = kind == Token::Mine ? Color::Rgb(255, 120, 60) : Color::Rgb(110, 240, 90);
  // The ring begins at radius 1, where the pad ends, and lies 0.01 higher so the two do not
  // flicker at the seam.
  Model::AddPart(root, "Ring", MeshBuilder::Ring(1.0f, 1.25f, 40), Material::Unlit(glow), {0, 0.05f, 0});
  Model::AddPart(root, "Pad", MeshBuilder::Disc(1.0f, 32), Material::Transparent(glow.withAlpha(0.3f)),
                 {0, 0.04f, 0});
  token(root, kind);
  Handle h;
  h.root = root;
  h.hint = catapult_looks::HintHand(root);
  // The hint is switched off separately from the root, so showing the handle does not bring up the
  // hand; that takes a second SetActive on `hint`.
  h.hint->SetActive(false);
  root->SetActive(false);
  return h;
}

GameObject* MineTemplate(float radius) {
  GameObject* root = GameObject::CreateTemplate("Mine");
  auto* trigger = root->AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = radius;
  token(root, Token::Mine);
  // The ring's outer edge equals the trigger's radius, so the player sees the mine's reach: radius
  // 2 draws a band from 1.6 to 2.
  Model::AddPart(root, "Warn", MeshBuilder::Ring(0.8f * radius, radius, 32),
                 Material::Transparent(Color::Rgb(255, 80, 50, 120)), {0, 0.04f, 0});
  return root;
}

// The returned system is the white core on the root, which also carries the sound. The fire and
// smoke hang below it on children, so moving the root moves the whole blast.
ParticleSystem* MineBlast(std::shared_ptr<AudioClip> bang) {
  GameObject* root = GameObject::Create("MineExplosion");
  speaker(root, std::move(bang), 0.9f);
  // Three big, almost still particles that are gone within 0.25 make the first flash, before the
  // fire spreads.
  auto* core = burst(root, 3, {0.0f, 0.2f}, {3.0f, 3.8f}, {0.15f, 0.25f}, Color::Rgb(255, 240, 200));
  core->shape.type = ParticleSystem::ShapeType::Point;
  core->shape.position = Vector3(0.0f, 0.6f, 0.0f);
  core->renderer.additive = true;
  fireBurst(GameObject::Create("Fire", root->transform()), 1.0f);
  return core;
}

GameObject* PoisonTemplate(const Vector3& size, std::shared_ptr<AudioClip> hiss) {
  GameObject* root = GameObject::CreateTemplate("PoisonCloud");
  auto* volume = root->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = size;
  volume->center = Vector3(0.0f, 0.5f * size.y, 0.0f);
  // The loop keeps the hiss going as long as the cloud stays. Unlike the haze and bubbles below,
  // it does not start by itself.
  speaker(root, std::move(hiss), 0.7f)->loop = true;
  // Half the longer side, so the round ring reaches the ends of the box: 6 by 4 gives radius 3,
  // which goes past the short sides. What counts as inside is the box, not the ring.
  const float r = 0.5f * std::max(size.x, size.z);
  Model::AddPart(root, "Ring", MeshBuilder::Ring(0.9f * r, r, 40), Material::Unlit(Color::Rgb(80, 220, 60)),
                 {0, 0.05f, 0});
  Model::AddPart(root, "Pool", MeshBuilder::Disc(r, 32), Material::Transparent(Color::Rgb(60, 200, 40, 90)),
                 {0, 0.04f, 0});
  GameObject* haze = GameObject::Create("Haze", root->transform());
  auto* ps = effect(haze, {0.2f, 0.8f}, {1.6f, 3.2f}, {2.0f, 3.5f}, Color::Rgb(90, 230, 60, 150));
  ps->main.playOnAwake = true;
  // At 26 a second and lives up to 3.5, about 91 are alive at once, so the cap does not choke the
  // stream.
  ps->main.maxParticles = 120;
  ps->emission.rateOverTime = 26.0f;
  ps->shape.type = ParticleSystem::ShapeType::Box;
  // The shape is turned to face up, which lays its own y along the field's z and makes its third
  // side the height. That is why size.z goes second here and in the other boxes sized from the
  // field.
  ps->shape.boxSize = Vector3(size.x, size.z, 0.4f);
  ps->shape.rotation = Vector3(kUp, 0, 0);
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size = FloatCurve::Linear(0.7f, 1.4f);
  GameObject* bubbles = GameObject::Create("Bubbles", root->transform());
  auto* b = effect(bubbles, {1.0f, 2.0f}, {0.15f, 0.3f}, {0.8f, 1.4f}, Color::Rgb(190, 255, 120));
  b->main.playOnAwake = true;
  b->emission.rateOverTime = 20.0f;
  b->shape.type = ParticleSystem::ShapeType::Box;
  b->shape.boxSize = Vector3(size.x, size.z, 0.2f);
  b->shape.rotation = Vector3(kUp, 0, 0);
  b->renderer.additive = true;
  return root;
}

// Three levels matter here: the root carries the Animator, Rise is the one object the animation
// moves, and the pylons hang below it. The pylons so keep their places while all of them sink and
// rise together.
StunSet StunPylons(const SpellContent::Stun& stun) {
  StunSet set;
  set.root = GameObject::Create("StunWrapper");
  GameObject* rise = GameObject::Create("Rise", set.root->transform());
  auto crystal = Material::Lit(Color::Rgb(90, 170, 255));
  auto stone = Material::Lit(Color::Rgb(70, 78, 96));
  for (std::size_t i = 0; i < stun.pylons.size(); ++i) {
    GameObject* pylon = GameObject::Create("StunPylon" + std::to_string(i), rise->transform());
    // Set in world space while Rise is still at the origin, which makes the animation's keys plain
    // offsets. Placing the pylons after Rise had moved would put them at the wrong height.
    pylon->transform()->setPosition(stun.pylons[i]);
    auto* zone = pylon->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    // With the centre below, a zone of 8 by 3 by 4 covers x 0 to 8, y 0 to 3 and z -2 to 2 from
    // the pylon.
    zone->size = stun.zone;
    // The volume reaches over the road in front of the pylon (toward +x, where the attackers come from).
    zone->center = Vector3(0.5f * stun.zone.x, 0.5f * stun.zone.y, 0.0f);
    part(pylon, "Base", MeshBuilder::Cylinder(0.5f, 1.0f, 6), stone, {0, 0.3f, 0}, {1.3f, 0.6f, 1.3f});
    part(pylon, "Crystal", MeshBuilder::Icosphere(0.5f, 0), crystal, {0, 1.8f, 0}, {0.8f, 2.6f, 0.8f});
    GameObject* beam = GameObject::Create("Beam", pylon->transform());
    beam->transform()->setLocalPosition(Vector3(0.0f, 2.6f, 0.0f));
    // Speed times life sets the beam's length, from 26 x 0.3 = 7.8 up to 30 x 0.45 = 13.5 units.
    // Change either range and the beam's reach changes with it.
    auto* ps = effect(beam, {26.0f, 30.0f}, {0.35f, 0.6f}, {0.3f, 0.45f}, Color::Rgb(120, 200, 255));
    ps->main.maxParticles = 200;
    ps->emission.rateOverTime = 120.0f;
    ps->shape.type = ParticleSystem::ShapeType::Cone;
    ps->shape.radius = 0.05f;
    // Nearly no spread, so the stream reads as a beam along the object's +z. Aiming it means
    // turning that +z toward the target.
    ps->shape.angle = 1.5f;
    ps->renderer.mode = ParticleSystem::RenderMode::Stretched;
    ps->renderer.velocityScale = 0.05f;
    ps->renderer.additive = true;
    set.pylons.push_back({pylon, beam->transform()});
  }
  // Offsets from the pylons' places on the field.
  const Vector3 down(0.0f, -kSunk, 0.0f);
  // A cycle of four states: hidden, rise, up, sink. The triggers work from any state, and the two
  // moving states pass on by themselves at their end. The resting states loop with equal keys,
  // which holds Rise in place. The tracks find their object by the name "Rise", so it must match
  // the one created above.
  auto controller =
      AnimatorController::Builder()
          .trigger("show")
          .trigger("hide")
          .state("hidden", 1.0f, true)
          .track("Rise", AnimationTrack::position({{0.0f, down}, {1.0f, down}}))
          .state("rise", 0.8f)
          .track("Rise", AnimationTrack::position({{0.0f, down}, {1.0f, Vector3(0.0f)}}))
          .atEnd("up")
          .state("up", 1.0f, true)
          .track("Rise", AnimationTrack::position({{0.0f, Vector3(0.0f)}, {1.0f, Vector3(0.0f)}}))
          .state("sink", 0.8f)
          .track("Rise", AnimationTrack::position({{0.0f, Vector3(0.0f)}, {1.0f, down}}))
          .atEnd("hidden")
          .anyState()
          .onTrigger("show", "rise")
          .onTrigger("hide", "sink")
          .entry("hidden")
          .build();
  set.root->AddComponent<Animator>(controller);
  return set;
}

// The pointers returned refer to the template's own objects, not to those of a copy made from it.
Bomber BomberTemplate(const SpellContent::Bomber& bomber, std::shared_ptr<AudioClip> bang) {
  Bomber out;
  out.root = GameObject::CreateTemplate("Bomber");
  out.root->setLayer(LayerMask::NameToLayer("Ignore Raycast"));
  auto* press = out.root->AddComponent<BoxCollider>();
  press->isTrigger = true;
  press->size = Vector3(2.4f, 3.2f, 2.4f);
  press->center = Vector3(0.0f, 1.6f, 0.0f);
  // A friendly sapper in the defenders' blue, running up the field with a lit keg on its back.
  BattleContent::EnemyKind kind;
  // The enemy model builder is reused, with a kind filled in here for this one figure.
  kind.id = "bomber";
  kind.model = "bomber";
  kind.scale = 1.3f;
  kind.body = Color::Rgb(50, 110, 220);
  kind.accent = Color::Rgb(250, 220, 120);
  GameObject* turn = GameObject::Create("Facing", out.root->transform());
  // Models face +z; the bomber runs toward +x.
  turn->transform()->setLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
  const UnitModel model = BuildEnemyModel(turn, kind);
  // Sets the running animation going if the model has an Animator; a model without one is left as
  // it is.
  if (auto* animator = model.root->GetComponent<Animator>()) animator->SetBool("run0", true);
  GameObject* fuse = GameObject::Create("Fuse", out.root->transform());
  // The fuse hangs on the root and not on Facing, so these are field directions: running toward
  // +x, -0.3 puts it behind the body.
  fuse->transform()->setLocalPosition(Vector3(-0.3f, 2.4f, 0.0f));
  auto* sparks = effect(fuse, {1.0f, 2.5f}, {0.12f, 0.22f}, {0.2f, 0.45f}, Color::Rgb(255, 210, 90));
  sparks->main.playOnAwake = true;
  sparks->emission.rateOverTime = 30.0f;
  sparks->shape.type = ParticleSystem::ShapeType::Cone;
  sparks->shape.angle = 40.0f;
  sparks->shape.rotation = Vector3(kUp, 0, 0);
  sparks->renderer.additive = true;

  GameObject* blast = GameObject::Create("BomberBlast", out.root->transform());
  // Switched off, so that neither the trigger nor the sound acts while the bomber is still
  // running. The blast has to be activated before it can be played.
  blast->SetActive(false);
  auto* trigger = blast->AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = bomber.blastRadius;
  speaker(blast, std::move(bang), 1.0f);
  out.blast = burst(blast, 4, {0.0f, 0.2f}, {5.0f, 6.0f}, {0.2f, 0.3f}, Color::Rgb(255, 240, 200));
  out.blast->shape.type = ParticleSystem::ShapeType::Point;
  out.blast->renderer.additive = true;
  // Scales the fire with the reach: a blast radius of 4 gives size 2, which is 100 flames and 32
  // puffs of smoke.
  fireBurst(GameObject::Create("Fire", blast->transform()), 0.5f * bomber.blastRadius);
  // The same object that holds `blast` and the trigger, so activating it wakes all three.
  out.blastSound = blast;
  return out;
}

// One emitter is built for each content entry; an empty list gives just the hidden root. The rocks
// are set to play on awake, so showing the root is what starts the shower.
GameObject* MeteorShower(const SpellContent::Meteor& meteor, std::uint32_t hurtMask) {
  GameObject* root = GameObject::Create("MeteorShower");
  for (std::size_t i = 0; i < meteor.emitters.size(); ++i) {
    GameObject* emitter = GameObject::Create("MeteorEmitter" + std::to_string(i), root->transform());
    emitter->transform()->setPosition(meteor.emitters[i]);
    // The Animator on the emitter moves this child, so the emitter itself keeps the place given by
    // the content.
    GameObject* sway = GameObject::Create("Sway", emitter->transform());
    // Burning rocks falling at a slant, long trails behind them.
    auto* rocks = effect(sway, {16.0f, 20.0f}, {1.0f, 1.4f}, {1.6f, 1.6f}, Color::Rgb(255, 170, 60));
    rocks->main.playOnAwake = true;
    // Rocks already falling keep their own line; in local space they would slide sideways with the
    // sway.
    rocks->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    // With a fixed life of 1.6, 80 particles allow a steady rate of up to 50 a second; a higher
    // `meteor.rate` would be held back by this cap.
    rocks->main.maxParticles = 80;
    rocks->emission.rateOverTime = meteor.rate;
    rocks->shape.type = ParticleSystem::ShapeType::Box;
    rocks->shape.boxSize = Vector3(9.0f, 7.0f, 0.5f);
    // A rock flies 16 x 1.6 = 25.6 to 32 units before it dies, so emitters must hang lower than
    // that for the rocks to land.
    rocks->shape.rotation = Vector3(kDown, 0, -12.0f);
    rocks->renderer.mode = ParticleSystem::RenderMode::Stretched;
    // Dots close enough to run together into a burning tail.
    rocks->renderer.lengthScale = 1.4f;
    rocks->renderer.velocityScale = 0.05f;
    // Blended rather than glowing, so that the orange reads against the sky.
    rocks->colorOverLifetime.color = {{0.0f, Color::Rgb(255, 230, 160)}, {1.0f, Color::Rgb(230, 70, 20)}};
    // The colours above have no fade, so a rock stays solid until it strikes or its life runs out.
    hurting(rocks, hurtMask);
    // Sways between z -2 and 2; the first and last keys are equal, so the loop has no jump.
    auto controller = AnimatorController::Builder()
                          .state("sway", 3.0f, true)
                          .track("Sway", AnimationTrack::position({{0.0f, Vector3(0.0f, 0.0f, -2.0f)},
                                                                   {0.5f, Vector3(0.0f, 0.0f, 2.0f)},
                                                                   {1.0f, Vector3(0.0f, 0.0f, -2.0f)}}))
                          .build();
    emitter->AddComponent<Animator>(controller);
  }
  root->SetActive(false);
  return root;
}

// Three layers over the same box: slow snow, fast shards and low haze. Only the shards collide
// with `hurtMask`; the other two are there for looks. The snow sits on the root and is the one
// returned, with the others as its children.
ParticleSystem* Frost(const Vector3& centre, const Vector3& size, std::uint32_t hurtMask) {
  GameObject* root = GameObject::Create("Frost");
  root->transform()->setPosition(centre + Vector3(0.0f, 9.0f, 0.0f));
  auto* snow = effect(root, {2.0f, 3.5f}, {0.15f, 0.3f}, {3.0f, 4.0f}, Color::Rgb(240, 250, 255));
  snow->main.maxParticles = 600;
  // 140 a second for lives up to 4 makes 560 flakes at most, just under the cap of 600.
  snow->emission.rateOverTime = 140.0f;
  snow->shape.type = ParticleSystem::ShapeType::Box;
  snow->shape.boxSize = Vector3(size.x, size.z, 0.5f);
  snow->shape.rotation = Vector3(kDown, 0, 0);
  GameObject* shardsObject = GameObject::Create("Shards", root->transform());
  // A shard covers at least 14 x 1.2 = 16.8 units, well over the 9 between the root and `centre`,
  // so it reaches the ground before its life ends.
  auto* shards =
      effect(shardsObject, {14.0f, 18.0f}, {0.35f, 0.55f}, {1.2f, 1.2f}, Color::Rgb(160, 220, 255));
  shards->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  shards->main.maxParticles = 300;
  shards->emission.rateOverTime = 70.0f;
  shards->shape.type = ParticleSystem::ShapeType::Box;
  shards->shape.boxSize = Vector3(size.x, size.z, 0.5f);
  shards->shape.rotation = Vector3(kDown, 0, 0);
  shards->renderer.mode = ParticleSystem::RenderMode::Stretched;
  shards->renderer.velocityScale = 0.06f;
  shards->renderer.additive = true;
  hurting(shards, hurtMask);
  GameObject* hazeObject = GameObject::Create("Haze", root->transform());
  // Brings the haze down from the root, 9 above `centre`, to 0.2 above it.
  hazeObject->transform()->setLocalPosition(Vector3(0.0f, -8.8f, 0.0f));
  auto* haze = effect(hazeObject, {0.1f, 0.4f}, {3.0f, 5.0f}, {2.5f, 3.5f}, Color::Rgb(180, 225, 255, 110));
  haze->main.maxParticles = 200;
  haze->emission.rateOverTime = 45.0f;
  haze->shape.type = ParticleSystem::ShapeType::Box;
  haze->shape.boxSize = Vector3(size.x, size.z, 0.2f);
  haze->shape.rotation = Vector3(kUp, 0, 0);
  return snow;
}

ParticleSystem* HealSparkle(const Vector3& centre, const Vector3& size) {
  GameObject* root = GameObject::Create("HealSparkle");
  root->transform()->setPosition(centre);
  // All 120 sparkles appear at once across the box; the cap of 248 lets a second heal overlap the
  // first.
  auto* ps = burst(root, 120, {1.5f, 3.5f}, {0.25f, 0.45f}, {1.0f, 1.8f}, Color::Rgb(120, 255, 140));
  ps->shape.type = ParticleSystem::ShapeType::Box;
  ps->shape.boxSize = Vector3(size.x, size.z, 0.3f);
  ps->shape.rotation = Vector3(kUp, 0, 0);
  // Slightly negative gravity keeps the sparkles drifting upward instead of falling back.
  ps->main.gravityModifier = -0.1f;
  ps->renderer.additive = true;
  return ps;
}

}  // namespace rp::spell_looks
