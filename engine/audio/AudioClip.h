#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace rp {

// A sound (WAV, OGG or MP3 file), shared by every source that plays it. A WAV file in the mixer's own
// rate (or a whole fraction of it) is only measured when it is loaded, and decoded when it first plays.
class AudioClip {
 public:
  // The clip of a sound file, loaded once per path and then shared. A missing or unreadable file gives
  // a warning and null, which plays nothing.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);

  AudioClip(std::string path, float lengthSeconds, Mix_Chunk* chunk);
  // A clip measured but not decoded yet.
  AudioClip(std::string path, float lengthSeconds);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  float length() const { return length_; }
  // Null when no mixer could be opened (the clip then only has its length) or before the first play.
  Mix_Chunk* chunk() const { return chunk_; }
  bool decoded() const { return decoded_; }

 private:
  friend class AudioSystem;
  // Frees the samples before the mixer closes; a clip still held elsewhere keeps its length only.
  void release();

  std::string path_;
  float length_ = 0.0f;
  Mix_Chunk* chunk_ = nullptr;
  bool decoded_ = true;
  std::uint32_t decodedBytes_ = 0;  // known from the file's header before decoding, else 0
};

}  // namespace rp
