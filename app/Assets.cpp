#include "app/Assets.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace rp {
namespace {

// The documents every start reads; without one of them the game would come up empty.
constexpr std::array kRequiredDocuments = {
    "battle/field.json",      "battle/levels.json",       "battle/units.json",
    "catapult/catapult.json", "defenders/defenders.json", "sounds/sounds.json",
};

std::filesystem::path& ChosenDir() {
  static std::filesystem::path dir;
  return dir;
}

std::filesystem::path ExecutableDir() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::filesystem::path dir(base);
  SDL_free(base);
  return dir;
}

// Where the content is looked for, the installed layout first.
std::vector<std::filesystem::path> SearchedDirs() {
  const std::filesystem::path exe = ExecutableDir();
  if (exe.empty()) return {"assets"};
  return {(exe / ".." / "share" / "ramparto").lexically_normal(), (exe / "assets").lexically_normal()};
}

// The first searched folder that exists; else the installed one, so that errors name it.
std::filesystem::path FindDir() {
  const auto dirs = SearchedDirs();
  for (const auto& dir : dirs) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return dir;
  }
  return dirs.front();
}

std::string JoinedSearchedDirs() {
  std::string text;
  for (const auto& dir : SearchedDirs()) text += (text.empty() ? "" : ", ") + dir.string();
  return text;
}

// The folder chosen by the caller or the environment; empty when it is to be found.
std::filesystem::path ChosenOrEnvironmentDir() {
  if (!ChosenDir().empty()) return ChosenDir();
  const char* environment = std::getenv("RAMPARTO_ASSETS");
  return environment != nullptr ? environment : "";
}

}  // namespace

std::filesystem::path AssetDir() {
  if (auto chosen = ChosenOrEnvironmentDir(); !chosen.empty()) return chosen;
  static const std::filesystem::path found = FindDir();
  return found;
}

void SetAssetDir(std::filesystem::path dir) {
  ChosenDir() = std::move(dir);
}

std::string MissingAssets() {
  const std::filesystem::path dir = AssetDir();
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    const bool searched = ChosenOrEnvironmentDir().empty();
    return "the game's data folder " + dir.string() + " does not exist" +
           (searched ? " (looked in " + JoinedSearchedDirs() + ")" : "");
  }
  std::string missing;
  for (const char* document : kRequiredDocuments) {
    if (std::filesystem::is_regular_file(dir / document, ec)) continue;
    missing += (missing.empty() ? "" : ", ") + std::string(document);
  }
  if (missing.empty()) return {};
  return "the game's data folder " + dir.string() + " lacks " + missing;
}

}  // namespace rp
