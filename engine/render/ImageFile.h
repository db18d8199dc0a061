#pragma once

#include <filesystem>
#include <optional>

#include "engine/render/Display.h"

namespace rp {

// Pictures to and from PNG files.
class ImageFile {
 public:
  // Writes the picture, creating missing folders; false (with a log line) when that fails.
  static bool WritePng(const ImageRGBA& image, const std::filesystem::path& path);
  // Reads any PNG as RGBA; nothing (with a log line) for a missing or unreadable file.
  static std::optional<ImageRGBA> ReadPng(const std::filesystem::path& path);
};

}  // namespace rp
