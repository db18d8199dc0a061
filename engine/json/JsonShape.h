#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rp {

struct JsonShapeMember;

// What a record looks like in JSON, taken from its own field list, so that a tool can check a document
// against exactly what the reader takes from it.
struct JsonShape {
  enum class Kind { Value, Array, Object };

  Kind kind = Kind::Value;
  // "a 32-bit integer", "an object", …
  std::string expected;
  // Whether the reader takes the value as this kind (the elements of an array and the members of an
  // object are checked on their own).
  std::function<bool(const nlohmann::json&)> accepts;
  // Object: the listed fields, in order.
  std::vector<JsonShapeMember> members;
  // Array: one entry, the elements' shape.
  std::vector<JsonShape> element;

  // The shape of a member of type M (defined with JsonFields).
  template <class M>
  static JsonShape Of();

  const JsonShape* member(const std::string& name) const;
};

// A named member of an object's shape. A struct of its own rather than a std::pair, which may not hold
// the type it is part of.
struct JsonShapeMember {
  std::string name;
  JsonShape shape;
};

inline const JsonShape* JsonShape::member(const std::string& name) const {
  for (const auto& [key, shape] : members)
    if (key == name) return &shape;
  return nullptr;
}

}  // namespace rp
