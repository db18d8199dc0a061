#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rp {

class AudioClip;

// The game's generated sounds as assets/sounds/sounds.json names them: the audio manager's numbered
// effects ("sfx"), the music, and the sounds that units, pickups and buttons play from their own
// sources. File names are taken only as plain names inside the sounds folder.
class SoundBank {
 public:
  static SoundBank Load(const std::filesystem::path& dir);
  // From the document's text, with files relative to `dir`.
  static SoundBank Parse(const std::string& json, const std::filesystem::path& dir);

  // The clip of a named sound; null, with a warning, when the name is unknown or the file unreadable.
  std::shared_ptr<AudioClip> clip(const std::string& name) const;
  // The clip of numbered effect `number`, null when there is none.
  std::shared_ptr<AudioClip> sfx(int number) const;
  // Effects are numbered 0 … sfxCount() − 1.
  int sfxCount() const { return static_cast<int>(sfx_.size()); }
  bool has(const std::string& name) const { return named_.count(name) > 0; }

 private:
  std::filesystem::path dir_;
  std::map<std::string, std::filesystem::path> named_;
  std::vector<std::filesystem::path> sfx_;
};

}  // namespace rp
