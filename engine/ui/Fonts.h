#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/EngineSystem.h"

typedef struct _TTF_Font TTF_Font;

namespace rp {

class Engine;

// The UI's typefaces (DejaVu Sans and its bold face), opened once from memory at each pixel size in use.
// They come from the system's fonts unless the game installs its own files.
class Fonts : public EngineSystem {
 public:
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 400;
  static constexpr int kMaxOutline = 16;

  explicit Fonts(Engine& engine);
  ~Fonts() override;

  // DejaVu Sans and its bold face as fontconfig finds them among the system's fonts.
  static std::filesystem::path DefaultRegularFile();
  static std::filesystem::path DefaultBoldFile();
  // Replaces the typeface files; the fonts opened so far are closed.
  void setFontFiles(std::filesystem::path regular, std::filesystem::path bold);

  // The font at `pixelSize` (clamped to the range above), or null, with one log line, when the file
  // cannot be read. An outline font draws only the outline, `outline` pixels wide.
  TTF_Font* get(bool bold, bool italic, int pixelSize, int outline = 0);
  bool available();

 private:
  struct Face {
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
    bool loaded = false;
    bool failed = false;
  };
  bool load(Face& face);
  void closeAll();

  bool ttfReady_ = false;
  Face regular_;
  Face bold_;
  std::map<std::tuple<bool, bool, int, int>, TTF_Font*> open_;
};

}  // namespace rp
