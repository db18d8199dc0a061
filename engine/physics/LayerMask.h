#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace rp {

// A set of layers as bits (layer n is bit 1 << n), and the running engine's layer names. Layers 0
// "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are named from the start; the
// game names its own with Define.
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}    // NOLINT: a mask reads as its bits
  constexpr operator int() const { return value; }  // NOLINT

  // The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" when it has none.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names are left out with a warning.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names the first free layer from 8 up (or returns the layer that already has this name).
  static int Define(std::string_view name);
  // Names a given layer; false when the layer does not exist or another layer has the name.
  static bool SetName(int layer, std::string_view name);
};

}  // namespace rp
