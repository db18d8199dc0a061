/*
 * Creates the scene's audio sources from the sound bank: looping music and one source per numbered
 * effect, all under an AudioManager that keeps pointers to them. The coin sound goes on the
 * wallet's object instead, so the wallet must already be in `parts`; without one it is left out.
 */
#include "app/Assets.h"
#include "app/scenes/assembly/GameScene.h"
#include "app/scenes/content/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "game/state/AudioManager.h"
#include "game/state/Wallet.h"

namespace rp {

namespace {

AudioSource* speaker(GameObject* on, std::shared_ptr<AudioClip> clip, float volume = 1.0f) {
  auto* source = on->AddComponent<AudioSource>(std::move(clip));
  source->playOnAwake = false;
  source->volume = volume;
  return source;
}

}  // namespace

void BuildAudio(GameSceneParts& parts) {
  const SoundBank sounds = SoundBank::Load(AssetDir() / "sounds");
  GameObject* root = GameObject::Create("AudioManager");
  auto* audio = root->AddComponent<AudioManager>();
  AudioSource* music = speaker(GameObject::Create("Music", root->transform()), sounds.clip("music"), 0.6f);
  music->loop = true;
  audio->_audios.emplace_back(music);
  // Added in bank order, so that effect i of the bank is the i-th source added to Sfx.
  for (int i = 0; i < sounds.sfxCount(); ++i)
    audio->Sfx.emplace_back(
        speaker(GameObject::Create("Sfx" + std::to_string(i), root->transform()), sounds.sfx(i)));
  if (parts.wallet != nullptr) speaker(parts.wallet->gameObject(), sounds.clip("coin"), 0.8f);
}

}  // namespace rp
