/*
 * Moves RGBA pictures between memory and PNG files through the stb image libraries. Failures are
 * logged and returned to the caller, not thrown by the checks here.
 */
#include "engine/render/ImageFile.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/log/Debug.h"

namespace rp {

bool ImageFile::WritePng(const ImageRGBA& image, const std::filesystem::path& path) {
  const std::size_t expected = static_cast<std::size_t>(std::max(image.width, 0)) *
                               static_cast<std::size_t>(std::max(image.height, 0)) * 4;
  // stb gets only a pointer and the dimensions, so a short pixel array would be read past its end.
  // A 2 by 3 picture needs 24 bytes.
  if (image.width <= 0 || image.height <= 0 || image.rgba().size() != expected) {
    Debug::LogError("PNG " + path.string() + ": the picture is empty or its pixels do not match its size");
    return false;
  }
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    Debug::LogError("PNG " + path.string() + ": cannot create its folder: " + ec.message());
    return false;
  }
  // The last argument is the row stride in bytes: four per pixel, with no padding between rows.
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba().data(), image.width * 4) == 0) {
    Debug::LogError("PNG " + path.string() + ": cannot be written");
    return false;
  }
  return true;
}

std::optional<ImageRGBA> ImageFile::ReadPng(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand any source to RGBA; channels still receives the file's own count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (data == nullptr) {
    Debug::LogWarning("PNG " + path.string() + ": cannot be read (" +
                      (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")");
    return std::nullopt;
  }
  ImageRGBA image;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  std::memcpy(image.pixels.data(), data, image.pixels.size());
  // The buffer belongs to stb, so it is released once its bytes are copied.
  stbi_image_free(data);
  return image;
}

}  // namespace rp
