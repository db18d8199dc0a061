#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace rp {

template <class T>
class JsonFields;

// A record that lists its fields once, for filling from JSON by field name:
//   static const JsonFields<T>& Fields();
template <class T>
concept JsonRecordType = requires {
  { T::Fields() } -> std::same_as<const JsonFields<T>&>;
};

template <class T>
struct IsJsonArray : std::false_type {};
template <class E>
struct IsJsonArray<std::vector<E>> : std::true_type {};

enum class JsonFillMode {
  Fresh,      // a missing key reads as zero, false, empty
  Overwrite,  // a missing key keeps the field as it is
};

// One pass of filling a record from a parsed document. A value of the wrong type counts as missing; the
// pass notes its key path so that the document's reader can name every such key in one log line.
class JsonFill {
 public:
  template <JsonRecordType R>
  void record(R& target, const nlohmann::json& object, const std::string& path, JsonFillMode mode);

  // Fills `target` from `value` (nothing: the key is missing).
  template <class M>
  void field(M& target, const nlohmann::json* value, const std::string& path, JsonFillMode mode);

  // "Key.path (an integer)" for each value that had the wrong type.
  const std::vector<std::string>& wrongTypes() const { return wrongTypes_; }

  // Whether a value reads as an M rather than counting as missing (records and arrays by their kind
  // only; their members and elements are read on their own).
  template <class M>
  static bool Accepts(const nlohmann::json& value);
  // What an M is called in messages: "a 32-bit integer", "an object", …
  template <class M>
  static const char* Expected();

 private:
  static bool read(bool& out, const nlohmann::json& value);
  static bool read(std::int32_t& out, const nlohmann::json& value);
  static bool read(float& out, const nlohmann::json& value);
  static bool read(double& out, const nlohmann::json& value);
  static bool read(std::string& out, const nlohmann::json& value);
  template <class E>
  requires std::is_enum_v<E>
  bool read(E& out, const nlohmann::json& value, const std::string& path);
  template <class E>
  bool read(std::vector<E>& out, const nlohmann::json& value, const std::string& path);
  template <JsonRecordType R>
  bool read(R& out, const nlohmann::json& value, const std::string& path, JsonFillMode mode);

  template <class M>
  bool readAny(M& target, const nlohmann::json& value, const std::string& path, JsonFillMode mode);
  template <class M>
  void clear(M& target);
  static std::string member(const std::string& path, const std::string& key);

  std::vector<std::string> wrongTypes_;
};

template <JsonRecordType R>
void JsonFill::record(R& target, const nlohmann::json& object, const std::string& path, JsonFillMode mode) {
  for (const auto& f : R::Fields().fields()) {
    const auto found = object.find(f.name());
    f.read(*this, target, found == object.end() ? nullptr : &*found, member(path, f.name()), mode);
  }
}

template <class M>
void JsonFill::field(M& target, const nlohmann::json* value, const std::string& path, JsonFillMode mode) {
  if (value != nullptr) {
    if (readAny(target, *value, path, mode)) return;
    wrongTypes_.push_back(path + " (" + Expected<M>() + ")");
  }
  if (mode == JsonFillMode::Fresh) clear(target);
}

template <class M>
bool JsonFill::readAny(M& target, const nlohmann::json& value, const std::string& path, JsonFillMode mode) {
  if constexpr (JsonRecordType<M>) {
    return read(target, value, path, mode);
  } else if constexpr (std::is_enum_v<M> || IsJsonArray<M>::value) {
    return read(target, value, path);
  } else {
    static_assert(std::is_same_v<M, bool> || std::is_same_v<M, std::int32_t> || std::is_same_v<M, float> ||
                      std::is_same_v<M, double> || std::is_same_v<M, std::string>,
                  "JSON fields are bool, int32, float, double, string, scoped enums, records and vectors");
    return read(target, value);
  }
}

template <class E>
requires std::is_enum_v<E>
bool JsonFill::read(E& out, const nlohmann::json& value, const std::string& /*path*/) {
  // An unscoped enum without a fixed type cannot hold every int the document may send.
  static_assert(!std::is_convertible_v<E, std::underlying_type_t<E>>, "JSON enum fields are enum classes");
  std::int32_t number = 0;
  if (!read(number, value)) return false;
  out = static_cast<E>(number);
  return true;
}

template <class E>
bool JsonFill::read(std::vector<E>& out, const nlohmann::json& value, const std::string& path) {
  if (!value.is_array()) return false;
  // Elements are always read fresh; a wrong one reads as zero so that parallel arrays stay aligned.
  std::vector<E> items;
  items.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    E item{};
    field(item, &value[i], path + "[" + std::to_string(i) + "]", JsonFillMode::Fresh);
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

template <JsonRecordType R>
bool JsonFill::read(R& out, const nlohmann::json& value, const std::string& path, JsonFillMode mode) {
  if (!value.is_object()) return false;
  record(out, value, path, mode);
  return true;
}

template <class M>
void JsonFill::clear(M& target) {
  if constexpr (JsonRecordType<M>) {
    // Only the listed fields: the others are not the document's to read.
    for (const auto& f : M::Fields().fields())
      f.read(*this, target, nullptr, std::string(), JsonFillMode::Fresh);
  } else {
    target = M{};
  }
}

template <class M>
bool JsonFill::Accepts(const nlohmann::json& value) {
  if constexpr (JsonRecordType<M>) {
    return value.is_object();
  } else if constexpr (IsJsonArray<M>::value) {
    return value.is_array();
  } else if constexpr (std::is_enum_v<M>) {
    std::int32_t number = 0;
    return read(number, value);
  } else {
    M scratch{};
    return read(scratch, value);
  }
}

template <class M>
const char* JsonFill::Expected() {
  if constexpr (JsonRecordType<M>) {
    return "an object";
  } else if constexpr (std::is_same_v<M, bool>) {
    return "a boolean";
  } else if constexpr (std::is_same_v<M, std::int32_t> || std::is_enum_v<M>) {
    return "a 32-bit integer";
  } else if constexpr (std::is_same_v<M, float> || std::is_same_v<M, double>) {
    return "a number";
  } else if constexpr (std::is_same_v<M, std::string>) {
    return "a string";
  } else {
    return "an array";
  }
}

}  // namespace rp
