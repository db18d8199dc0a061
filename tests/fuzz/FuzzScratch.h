#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace rp {

class Advertisements;
class Engine;

// What every fuzz target shares: the input as text, a scratch folder of the process's own (removed at
// exit, so a run writes nothing outside it), the shipped content, and one headless engine whose data
// folder is that scratch folder, so that no input reaches the player's own data.
class FuzzScratch {
 public:
  static std::string Text(const std::uint8_t* data, std::size_t size);
  static const std::filesystem::path& Folder();
  // Writes the input to `name` inside the scratch folder and returns its path.
  static std::filesystem::path Write(const std::string& name, const std::uint8_t* data, std::size_t size);
  // A shipped content file, relative to assets/; read once and kept, as targets ask for it per input.
  static const std::string& Asset(const std::string& relative);
  static Engine& SharedEngine();
  // The shared engine's ads manager, set up from the shipped ad settings as the game's is and started,
  // with no mediation file to fetch.
  static Advertisements& SharedAds();
};

}  // namespace rp
