#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Display.h"

namespace rp {

class IconCanvas;

// The pictures of the spell panel, drawn in code and kept for the whole run: the panel's toggle, one
// picture per spell (the heal spell shares the healing shrine's cross) and the wheel's idle face.
class SpellIcons {
 public:
  static constexpr int kSize = 128;

  static std::shared_ptr<const ImageRGBA> SpellBook(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Meteor(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Stun(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Bomber(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Mine(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Ice(int size = kSize);
  static std::shared_ptr<const ImageRGBA> Poison(int size = kSize);
  // The wheel at rest: a die showing a question mark.
  static std::shared_ptr<const ImageRGBA> Wheel(int size = kSize);

 private:
  static std::shared_ptr<const ImageRGBA> Cached(const std::string& name, int size,
                                                 const std::function<void(IconCanvas&)>& draw);
};

}  // namespace rp
