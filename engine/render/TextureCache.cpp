/*
 * Keeps at most one GL texture per picture id and uploads again only when the picture's version
 * changes. get() stamps the entry with the frame on each use and evict() compares that stamp with
 * the frame it is given, so both need the same running frame count. A picture whose pixels do not
 * fit its size gets an entry too, but yields 0.
 */
#include "engine/render/TextureCache.h"

#include <string>

#include "engine/log/Debug.h"

namespace rp {

namespace {
// Exactly four bytes per pixel: 2x3 needs 24. With a shorter buffer glTexImage2D would read past
// its end.
bool Usable(const ImageRGBA& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba().size() ==
             static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}
}  // namespace

void TextureCache::Upload(const GLFunctions& gl, GLuint texture, const ImageRGBA& image) {
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Row 0 of the picture is its top and becomes texture coordinate v = 0.
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                image.rgba().data());
  // GL's default minifying filter expects mipmaps; with only level 0 uploaded the texture would be
  // incomplete and not sample properly.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint TextureCache::get(const GLFunctions& gl, const ImageRGBA& image, std::uint64_t frame) {
  auto [it, added] = entries_.try_emplace(image.id);
  Entry& e = it->second;
  e.lastUsed = frame;
  if (!added && e.version == image.version) return e.usable ? e.texture : 0;
  e.version = image.version;
  e.usable = Usable(image);
  if (!e.usable) {
    // Warned once per version: the picture is drawn untextured until it changes.
    Debug::LogWarning("texture " + std::to_string(image.id) + ": " + std::to_string(image.width) + "x" +
                      std::to_string(image.height) + " with " + std::to_string(image.pixels.size()) +
                      " bytes of pixels is not a picture; drawn without it");
    return 0;
  }
  if (e.texture == 0) gl.GenTextures(1, &e.texture);
  Upload(gl, e.texture, image);
  return e.texture;
}

void TextureCache::evict(const GLFunctions& gl, std::uint64_t frame, std::uint64_t keepFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Added on the left because the counts are unsigned: at frame 3 with keepFrames 10, 3 - 10
    // would wrap to a huge number and evict everything.
    if (it->second.lastUsed + keepFrames < frame) {
      if (it->second.texture != 0) gl.DeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::clear(const GLFunctions& gl) {
  for (auto& [id, e] : entries_) {
    if (e.texture != 0) gl.DeleteTextures(1, &e.texture);
  }
  entries_.clear();
}

}  // namespace rp
