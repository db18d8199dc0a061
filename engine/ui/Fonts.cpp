/*
 * Finds the regular and bold font files through fontconfig, reads each into memory when it is
 * first needed, and hands out SDL_ttf fonts cached by style, size and outline. A request goes to
 * the map of open fonts first, and on a miss through load to the face's bytes, from which the font
 * is opened. Open fonts keep reading those bytes in place, so closeAll has to run before a face is
 * replaced or destroyed.
 */
#include "engine/ui/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/log/Debug.h"

namespace rp {
namespace {

struct FontFiles {
  std::filesystem::path regular;
  std::filesystem::path bold;
};

// The file fontconfig gives for `pattern`: the face asked for where it is installed, its nearest
// stand-in otherwise; empty when there are no fonts at all.
std::filesystem::path MatchFont(FcConfig* config, const char* pattern) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (wanted == nullptr) return {};
  // Both substitutions have to run before the match: they apply the configured rules and fill in
  // what the pattern leaves open.
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  std::filesystem::path file;
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, wanted, &result)) {
    FcChar8* path = nullptr;
    // The string belongs to `match`, so it is copied into `file` before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(wanted);
  return file;
}

FontFiles FindSystemFonts() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) {
    Debug::LogError("Fonts: fontconfig did not start; texts stay blank unless the game ships its fonts");
    return {};
  }
  FontFiles files{MatchFont(config, "DejaVu Sans:style=Book:scalable=true"),
                  MatchFont(config, "DejaVu Sans:style=Bold:scalable=true")};
  FcConfigDestroy(config);
  return files;
}

// Looked up once: fontconfig reads its whole cache to answer.
const FontFiles& SystemFonts() {
  static const FontFiles files = FindSystemFonts();
  return files;
}

}  // namespace

Fonts::Fonts(Engine& /*engine*/) {
  regular_.file = DefaultRegularFile();
  bold_.file = DefaultBoldFile();
  if (TTF_Init() != 0) {
    Debug::LogError(std::string("Fonts: SDL_ttf did not start: ") + TTF_GetError());
  } else {
    ttfReady_ = true;
  }
}

Fonts::~Fonts() {
  // Fonts are closed while SDL_ttf is still running and the face bytes still exist.
  closeAll();
  if (ttfReady_) TTF_Quit();
}

std::filesystem::path Fonts::DefaultRegularFile() {
  return SystemFonts().regular;
}
std::filesystem::path Fonts::DefaultBoldFile() {
  return SystemFonts().bold;
}

void Fonts::setFontFiles(std::filesystem::path regular, std::filesystem::path bold) {
  closeAll();
  // A fresh Face also resets `loaded` and `failed`, so the new file is tried even if the old one
  // could not be read.
  regular_ = Face();
  regular_.file = std::move(regular);
  bold_ = Face();
  bold_.file = std::move(bold);
}

void Fonts::closeAll() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  open_.clear();
}

bool Fonts::load(Face& face) {
  if (face.loaded) return true;
  // A failure is remembered, so a bad file is read and logged once and not at every request.
  if (face.failed) return false;
  std::ifstream in(face.file, std::ios::binary);
  face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) face.bytes.clear();
  // A file that did not open and an empty one both arrive here without bytes.
  if (face.bytes.empty()) {
    face.failed = true;
    Debug::LogError(face.file.empty()
                        ? std::string("Fonts: no font file was found; texts stay blank")
                        : "Fonts: cannot read the font file " + face.file.string() + "; texts stay blank");
    return false;
  }
  face.loaded = true;
  return true;
}

bool Fonts::available() {
  return ttfReady_ && load(regular_);
}

TTF_Font* Fonts::get(bool bold, bool italic, int pixelSize, int outline) {
  if (!ttfReady_) return nullptr;
  // Clamping comes before the key is built, so requests for sizes 500 and 400 share one entry.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  outline = std::clamp(outline, 0, kMaxOutline);
  const auto key = std::make_tuple(bold, italic, pixelSize, outline);
  if (auto found = open_.find(key); found != open_.end()) return found->second;
  Face* face = &regular_;
  // A bold file that cannot be loaded leaves `face` on the regular one, which is then emboldened
  // by style below.
  if (bold && load(bold_)) face = &bold_;
  if (!load(*face)) return nullptr;
  // The bytes stay with this object for as long as any font reads them.
  SDL_RWops* rw = SDL_RWFromConstMem(face->bytes.data(), static_cast<int>(face->bytes.size()));
  // The 1 hands `rw` to SDL_ttf, which frees it, also when opening fails.
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (font == nullptr) {
    Debug::LogError("Fonts: cannot open " + face->file.string() + ": " + TTF_GetError());
    // From now on load refuses this face: a bold request falls back to the regular face next time,
    // while this one gets null. The bytes stay, since fonts opened earlier may still read them.
    face->failed = true;
    face->loaded = false;
    return nullptr;
  }
  int style = TTF_STYLE_NORMAL;
  if (italic) style |= TTF_STYLE_ITALIC;
  if (bold && face != &bold_) style |= TTF_STYLE_BOLD;  // no bold file: a drawn-on bold
  TTF_SetFontStyle(font, style);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  open_.emplace(key, font);
  return font;
}

}  // namespace rp
