/*
 * Ties a clip's samples to its lifetime, while loading and caching are left to the audio system.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace rp {

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  return Engine::Current().system<AudioSystem>().load(path);
}

AudioClip::AudioClip(std::string path, float lengthSeconds, Mix_Chunk* chunk)
    : path_(std::move(path)), length_(lengthSeconds), chunk_(chunk) {}

AudioClip::AudioClip(std::string path, float lengthSeconds)
    : path_(std::move(path)), length_(lengthSeconds), decoded_(false) {}

AudioClip::~AudioClip() {
  release();
}

// Runs from the audio system and again from the destructor; clearing the pointer makes the second
// call free nothing.
void AudioClip::release() {
  if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  decoded_ = true;  // nothing to decode into once the mixer is gone
}

}  // namespace rp
