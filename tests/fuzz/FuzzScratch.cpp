/*
 * Holds the state the fuzz targets have in common, each piece made on first request and then kept
 * from one input to the next. Asking for the ads manager makes the engine, and making the engine
 * makes the scratch folder, so a target may start with whichever it needs. The log level, SDL
 * drivers and asset folder are set during static initialisation, ahead of that chain.
 */
#include "tests/fuzz/FuzzScratch.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "app/Assets.h"
#include "app/scenes/content/AdContent.h"
#include "engine/Engine.h"
#include "engine/log/Debug.h"
#include "services/ads/Advertisements.h"

namespace rp {

namespace {

// Removes the scratch folder when the process ends normally; a crash leaves it for a look.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ramparto-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern then holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~ScratchFolder() {
    // With an error code remove_all reports failure without throwing; an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const bool kQuietAndOffscreen = [] {
  // Every input is bad in some way: warnings would drown the fuzzer's own lines.
  Debug::SetPrintLevel(LogLevel::Error);
  // The final 0 keeps a value already in the environment, so a run can choose another driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SetAssetDir(RP_ASSET_DIR);
  return true;
}();

}  // namespace

std::string FuzzScratch::Text(const std::uint8_t* data, std::size_t size) {
  // The explicit length keeps zero bytes inside the input.
  return std::string(reinterpret_cast<const char*>(data), size);
}

const std::filesystem::path& FuzzScratch::Folder() {
  static const ScratchFolder folder;
  return folder.path;
}

std::filesystem::path FuzzScratch::Write(const std::string& name, const std::uint8_t* data,
                                         std::size_t size) {
  const auto path = Folder() / name;
  // Truncating matters because names are reused: 10 bytes written over 40 leave 10, with no tail
  // of the earlier input.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

const std::string& FuzzScratch::Asset(const std::string& relative) {
  static std::map<std::string, std::string> read;
  auto found = read.find(relative);
  if (found != read.end()) return found->second;
  std::ifstream in(AssetDir() / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Map nodes stay put, so references handed out earlier survive later insertions. A file that
  // can't be opened is kept as empty text and not tried again.
  return read.emplace(relative, text.str()).first->second;
}

Engine& FuzzScratch::SharedEngine() {
  // Made once and kept: building an engine per input would leave little time for the inputs.
  static Engine* engine = [] {
    EngineOptions options;
    options.dataDir = Folder() / "data";
    std::filesystem::create_directories(options.dataDir);
    options.screenLayer = false;
    return new Engine(options);
  }();
  return *engine;
}

Advertisements& FuzzScratch::SharedAds() {
  static Advertisements* ads = [] {
    Engine& engine = SharedEngine();
    AdContent content = AdContent::Parse(Asset("ads/AdSettingsData.json"));
    // Cleared before the manager is made, since the lambda below captures these settings.
    if (content.settings) content.settings->externalFileUrl.clear();
    auto manager = std::make_unique<Advertisements>([settings = content.settings] { return settings; });
    manager->setConfig(content.config);
    // Taken before the move, which leaves the unique_ptr null.
    Advertisements* installed = manager.get();
    engine.system<Ads>().setManager(std::move(manager));
    installed->Initialize();
    return installed;
  }();
  return *ads;
}

}  // namespace rp
