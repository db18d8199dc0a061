#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/Display.h"
#include "engine/render/GLFunctions.h"

namespace rp {

// GPU copies of pictures, uploaded once per (id, version) and dropped when unused for a while.
class TextureCache {
 public:
  // The texture of `image`, uploading it if new or changed; 0 for a picture with no usable pixels.
  GLuint get(const GLFunctions& gl, const ImageRGBA& image, std::uint64_t frame);
  // Deletes textures unused since `frame - keepFrames`.
  void evict(const GLFunctions& gl, std::uint64_t frame, std::uint64_t keepFrames);
  void clear(const GLFunctions& gl);
  void abandon() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    GLuint texture = 0;
    std::uint32_t version = 0;
    std::uint64_t lastUsed = 0;
    bool usable = false;
  };
  static void Upload(const GLFunctions& gl, GLuint texture, const ImageRGBA& image);

  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace rp
