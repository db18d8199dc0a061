#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace rp {

// Reads authored content documents (JSON objects) for the content loaders. A value of the wrong kind
// or out of range is reported and the default kept, so a damaged file never stops the game. Each line
// names the content (`source`, such as "battle content") and the part being read (`where`, such as
// "enemy brute").
class ContentReader {
 public:
  using Json = nlohmann::json;

  ContentReader(std::string source, std::string where);

  // A warning line "<source>, <where>: <what>".
  void warn(const std::string& what) const;
  // An error line in the same form: content left out, or replaced whole by the default.
  void refuse(const std::string& what) const;
  // The object or list under `key`; null when it is absent, and (refused with an error line) when it
  // is a value of another kind, so that the caller keeps its defaults.
  const Json* object(const Json& j, const char* key) const;
  const Json* list(const Json& j, const char* key) const;

  int integer(const Json& j, const char* key, int fallback, int lo, int hi) const;
  float number(const Json& j, const char* key, float fallback, float lo, float hi) const;
  bool flag(const Json& j, const char* key, bool fallback) const;
  // A null reads as absent.
  std::string text(const Json& j, const char* key, const std::string& fallback) const;
  // A colour written "#RRGGBB".
  Color colour(const Json& j, const char* key, Color fallback) const;
  // A list of exactly `count` such colours; otherwise the whole fallback.
  std::vector<Color> colours(const Json& j, const char* key, std::size_t count,
                             const std::vector<Color>& fallback) const;
  // A point [x, y, z] no farther than `limit` from the origin.
  Vector3 point(const Json& j, const char* key, const Vector3& fallback, float limit) const;

  // The text of a content file; empty when it is missing or unreadable, and (with an error line) when
  // it is larger than `maxBytes`, which no content is.
  static std::string ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                              const std::string& source);
  // `text` as a JSON object. Otherwise an error line "<source>: <name> <what is wrong><consequence>"
  // and nothing: empty text is a missing document.
  static std::optional<Json> ParseObject(const std::string& text, std::size_t maxBytes,
                                         const std::string& source, const std::string& name,
                                         const std::string& consequence = "");

 private:
  template <class T>
  T rejected(const char* key, const std::string& expected, T fallback) const;

  std::string source_;
  std::string where_;
};

}  // namespace rp
