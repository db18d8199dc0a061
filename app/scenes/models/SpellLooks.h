#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/scenes/content/SpellContent.h"

namespace rp {

class Animator;
class AudioClip;
class GameObject;
class ParticleSystem;
class Transform;

// The spells' looks on the field, built in code from their content: the placement handles, the mine
// and its blast, the poison cloud, the stun pylons with their beams, the bomber and its blast, the
// meteor shower, the frost and the healing sparkle. Effects that hurt collide with `hurtMask` (the
// attackers' layer and the ground); the behaviours are added by the spells' builder.
namespace spell_looks {

// The shape in the middle of a handle's ring.
enum class Token { Mine, Poison };

struct Handle {
  GameObject* root = nullptr;
  // The bobbing hand over it.
  GameObject* hint = nullptr;
};
// A handle on the ground at `at`: a glowing ring with the spell's token and a tall press box; hidden.
Handle PlacementHandle(const char* name, Token token, const Vector3& at, const Vector3& pressSize);

// The mine's model on a template with a trigger of `radius`.
GameObject* MineTemplate(float radius);
// The burst of fire and smoke where a mine goes off, with its bang.
ParticleSystem* MineBlast(std::shared_ptr<AudioClip> bang);

// The poison cloud on a template: its trigger volume, a green haze on a ring and its hiss (the source is
// on the root).
GameObject* PoisonTemplate(const Vector3& size, std::shared_ptr<AudioClip> hiss);

struct StunPylon {
  GameObject* root = nullptr;  // carries the trigger volume
  Transform* beam = nullptr;   // the beam's particles, turned toward the locked unit
};
struct StunSet {
  GameObject* root = nullptr;  // carries the Animator with the triggers "show" and "hide"
  std::vector<StunPylon> pylons;
};
// Crystal pylons that rise out of the field on "show" and sink back on "hide".
StunSet StunPylons(const SpellContent::Stun& stun);

struct Bomber {
  GameObject* root = nullptr;        // the template: a press box and the running model
  ParticleSystem* blast = nullptr;   // on a switched-off child with its trigger of the blast radius
  GameObject* blastSound = nullptr;  // the blast object, which carries the sound
};
Bomber BomberTemplate(const SpellContent::Bomber& bomber, std::shared_ptr<AudioClip> bang);

// Swaying emitters of burning rocks over the field (shown while the shower lasts), one per entry;
// each sways with an Animator of its own.
GameObject* MeteorShower(const SpellContent::Meteor& meteor, std::uint32_t hurtMask);

// Snow, falling ice and a frost haze over the given box of the field; the ice's emitter is the child
// "Shards". Stopped until played.
ParticleSystem* Frost(const Vector3& centre, const Vector3& size, std::uint32_t hurtMask);

// Green sparkles rising over the defenders; played by the heal.
ParticleSystem* HealSparkle(const Vector3& centre, const Vector3& size);

}  // namespace spell_looks

}  // namespace rp
