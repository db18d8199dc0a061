/*
 * Turns the sounds document into two tables of file paths, one keyed by name and one indexed by
 * number, and opens audio from them on request. Load reads the text and passes it to Parse, which
 * runs each path through plainFile before storing it. The lookups then join a stored path to the
 * bank's folder and load the clip. Parsing opens no audio, so a path whose file is missing shows
 * up when its clip is asked for.
 */
#include "app/scenes/content/SoundBank.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "app/scenes/content/ContentReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Debug.h"

namespace rp {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxDocument = 256u << 10;
// Also bounds the effect table, which is as long as the highest number given: the key "255" makes
// 256 slots.
constexpr int kMaxEffects = 256;

// A file name from the document, or empty when it would reach outside the sounds folder.
std::filesystem::path plainFile(const Json& v, const std::string& what) {
  if (!v.is_string()) {
    Debug::LogWarning("sounds.json: " + what + " should name a file");
    return {};
  }
  const std::filesystem::path p(v.get<std::string>());
  // The root name is tested apart because a Windows path such as "C:hit.wav" counts as relative
  // and yet names a drive.
  bool plain = !p.empty() && p.is_relative() && !p.has_root_name();
  for (const auto& part : p) plain = plain && part != ".." && part != ".";
  if (!plain) {
    Debug::LogWarning("sounds.json: " + what + " '" + v.get<std::string>() +
                      "' is not a file of the sounds folder");
    return {};
  }
  return p;
}

}  // namespace

SoundBank SoundBank::Load(const std::filesystem::path& dir) {
  return Parse(ContentReader::ReadFile(dir / "sounds.json", kMaxDocument, "sounds"), dir);
}

SoundBank SoundBank::Parse(const std::string& json, const std::filesystem::path& dir) {
  SoundBank bank;
  bank.dir_ = dir;
  const std::optional<Json> parsed = ContentReader::ParseObject(json, kMaxDocument, "sounds", "sounds.json",
                                                                "; the game plays without sounds");
  if (!parsed) return bank;
  const Json& doc = *parsed;
  for (const auto& [name, value] : doc.items()) {
    // The numbered table has this key to itself, so it is not taken for a named sound.
    if (name == "sfx") continue;
    if (auto file = plainFile(value, "sound '" + name + "'"); !file.empty()) bank.named_[name] = file;
  }
  if (doc.contains("sfx") && doc["sfx"].is_object()) {
    for (const auto& [key, value] : doc["sfx"].items()) {
      int number = -1;
      try {
        std::size_t used = 0;
        number = std::stoi(key, &used);
        // stoi stops at the first character it can't use: "12a" gives 12 with two characters read
        // out of three, and is refused here. Text without a number, or a number past the int,
        // throws instead.
        if (used != key.size()) number = -1;
      } catch (const std::exception&) {
        number = -1;
      }
      if (number < 0 || number >= kMaxEffects) {
        Debug::LogWarning("sounds.json: effect number '" + key + "' is not a number from 0 to 255");
        continue;
      }
      const std::filesystem::path file = plainFile(value, "effect " + key);
      if (file.empty()) continue;
      // Only ever grows, since the keys come in text order, where "10" precedes "2". Skipped
      // numbers stay as empty paths.
      if (static_cast<int>(bank.sfx_.size()) <= number)
        bank.sfx_.resize(static_cast<std::size_t>(number) + 1);
      bank.sfx_[static_cast<std::size_t>(number)] = file;
    }
  }
  // Gaps are reported once here, as sfx returns null for them without a word.
  for (std::size_t i = 0; i < bank.sfx_.size(); ++i)
    if (bank.sfx_[i].empty()) Debug::LogWarning("sounds.json: effect " + std::to_string(i) + " has no sound");
  return bank;
}

std::shared_ptr<AudioClip> SoundBank::clip(const std::string& name) const {
  const auto found = named_.find(name);
  if (found == named_.end()) {
    Debug::LogWarning("no sound is named '" + name + "'");
    return nullptr;
  }
  return AudioClip::Load(dir_ / found->second);
}

std::shared_ptr<AudioClip> SoundBank::sfx(int number) const {
  if (number < 0 || number >= sfxCount() || sfx_[static_cast<std::size_t>(number)].empty()) return nullptr;
  return AudioClip::Load(dir_ / sfx_[static_cast<std::size_t>(number)]);
}

}  // namespace rp
