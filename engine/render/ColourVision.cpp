/*
 * Simulates colour deficiencies and measures how far apart colours look. Simulate decodes sRGB to
 * linear light, applies a 3x3 matrix and encodes again; SimulateImage runs that over a picture's
 * pixels, and WriteSimulatedViews does so for a PNG on disk. DeltaE and Lightness share the
 * separate path through ToLab.
 */
#include "engine/render/ColourVision.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"
#include "engine/render/ImageFile.h"

namespace rp {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al. 2009, table of severity 1.0.
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia{{{1.255528f, -0.076749f, -0.178779f},
                              {-0.078411f, 0.930809f, 0.147602f},
                              {0.004733f, 0.691367f, 0.303900f}}};

float ToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ToSrgb(float c) {
  // The matrices can leave the displayable range: pure red under tritanopia has a linear red of
  // 1.2555, which is cut to 1.
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Null means no change, which Simulate takes as returning the colour untouched.
const Matrix* MatrixOf(ColourVision::Deficiency d) {
  switch (d) {
    case ColourVision::Deficiency::Protanopia:
      return &kProtanopia;
    case ColourVision::Deficiency::Deuteranopia:
      return &kDeuteranopia;
    case ColourVision::Deficiency::Tritanopia:
      return &kTritanopia;
    default:
      return nullptr;
  }
}

struct Lab {
  float l, a, b;
};

Lab ToLab(Color c) {
  const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
  // Dividing by the D65 white point makes white come out as x = y = z = 1, hence L 100 with a and
  // b 0. The y weights already add up to 1.
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  auto f = [](float t) {
    constexpr float kEpsilon = 216.0f / 24389.0f;
    constexpr float kKappa = 24389.0f / 27.0f;
    // The straight part avoids the cube root's endless slope at black. Both branches meet at 6/29,
    // so there is no jump at the threshold.
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0f) / 116.0f;
  };
  const float fx = f(x), fy = f(y), fz = f(z);
  return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

}  // namespace

std::string_view ColourVision::Name(Deficiency deficiency) {
  switch (deficiency) {
    case Deficiency::Protanopia:
      return "protanopia";
    case Deficiency::Deuteranopia:
      return "deuteranopia";
    case Deficiency::Tritanopia:
      return "tritanopia";
    default:
      return "normal";
  }
}

// Pure red under protanopia has linear values 0.152, 0.115 and -0.004, which encode to about
// (0.43, 0.37, 0).
Color ColourVision::Simulate(Color colour, Deficiency deficiency) {
  const Matrix* m = MatrixOf(deficiency);
  if (m == nullptr) return colour;
  const std::array<float, 3> in{ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)};
  std::array<float, 3> out{};
  for (std::size_t row = 0; row < 3; ++row)
    out[row] = ToSrgb((*m)[row][0] * in[0] + (*m)[row][1] * in[1] + (*m)[row][2] * in[2]);
  return {out[0], out[1], out[2], colour.a};
}

float ColourVision::DeltaE(Color a, Color b) {
  const Lab p = ToLab(a), q = ToLab(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

float ColourVision::Lightness(Color colour) {
  return ToLab(colour).l;
}

// Mixes the encoded sRGB values, not linear light: white at alpha 0.25 over black gives 0.25. The
// alpha of `under` is ignored and the result is opaque.
Color ColourVision::Over(Color top, Color under) {
  const float a = top.a;
  return {top.r * a + under.r * (1.0f - a), top.g * a + under.g * (1.0f - a),
          top.b * a + under.b * (1.0f - a), 1.0f};
}

ImageRGBA ColourVision::SimulateImage(const ImageRGBA& image, Deficiency deficiency) {
  ImageRGBA out;
  out.width = image.width;
  out.height = image.height;
  // rgba() runs a pending painter first, so the copy holds finished pixels.
  out.pixels = image.rgba();
  // A picture holds few distinct colours: each is worked out once.
  std::vector<std::uint32_t> seen(1u << 12, 0xffffffffu);
  std::vector<std::uint32_t> result(seen.size());
  for (std::size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
    std::uint8_t* p = &out.pixels[i];
    // Uses only 24 bits, so no colour can equal the 0xffffffff that marks an empty slot. Alpha is
    // not part of the key and stays as it was in the copy.
    const std::uint32_t key = p[0] | (p[1] << 8) | (p[2] << 16);
    // Folds the key to 12 bits: 0x123456 goes to slot 0x575. Colours that share a slot replace
    // each other, which costs a recalculation but never gives a wrong result.
    const std::size_t slot = (key ^ (key >> 12)) & (seen.size() - 1);
    if (seen[slot] != key) {
      const Color c = Simulate(Color::Rgb(p[0], p[1], p[2]), deficiency);
      auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
      };
      seen[slot] = key;
      result[slot] = byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16);
    }
    p[0] = static_cast<std::uint8_t>(result[slot] & 0xff);
    p[1] = static_cast<std::uint8_t>((result[slot] >> 8) & 0xff);
    p[2] = static_cast<std::uint8_t>((result[slot] >> 16) & 0xff);
  }
  out.version = 1;
  return out;
}

bool ColourVision::WriteSimulatedViews(const std::filesystem::path& picture) {
  const std::optional<ImageRGBA> image = ImageFile::ReadPng(picture);
  if (!image) return false;
  bool ok = true;
  for (Deficiency d : kDeficiencies) {
    std::filesystem::path out = picture;
    out.replace_filename(picture.stem().string() + "-" + std::string(Name(d)) + picture.extension().string());
    // The write stands before `&& ok`, so one failure does not stop the remaining views from being
    // attempted.
    ok = ImageFile::WritePng(SimulateImage(*image, d), out) && ok;
    if (ok) Debug::Log("colour vision: wrote " + out.string());
  }
  return ok;
}

}  // namespace rp
