#pragma once

#include <memory>

#include "app/scenes/content/CatapultContent.h"

namespace rp {

class AudioClip;
class GameObject;
class ParticleSystem;

// The catapult's looks, built in code from its content: low-poly models, the target rings, the ball and
// the particle effects of the shot and the blast.
namespace catapult_looks {

// A catapult model under `parent`, its front toward −x and its wheels on y = 0.
GameObject* Model(GameObject* parent, const CatapultContent::Model& model);
// A flat ring on the ground, as a template.
GameObject* Ring(const CatapultContent::Ring& ring);
// The ball: a solid sphere on a kinematic body, armed.
GameObject* Ball(const CatapultContent::Ball& ball);
// The burst at the launch point (it plays when copied; its sound is played by the catapult).
GameObject* Muzzle(const CatapultContent::Muzzle& muzzle, std::shared_ptr<AudioClip> sound);
// The impact blast (played by the ball at its contact, with its sound): its own parts, then on every
// blast a ring racing over the ground at `groundY` and a cloud of dust thrown along it.
GameObject* Blast(const CatapultContent::Blast& blast, std::shared_ptr<AudioClip> sound, float groundY);
// Golden sparks rising around the catapult when it is upgraded (played by the upgrade).
ParticleSystem* UpgradeSparkle(GameObject* parent);
// A bobbing hand pointing down at its parent.
GameObject* HintHand(GameObject* parent);

}  // namespace catapult_looks

}  // namespace rp
