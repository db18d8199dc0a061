#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonFill.h"
#include "engine/json/JsonShape.h"

namespace rp {

// The fields of a record as JSON names them, each with its member, listed once per record:
//   const JsonFields<BossKill>& BossKill::Fields() {
//     static const JsonFields<BossKill> fields{{"goldMin", &BossKill::goldMin}, {"gemsMin",
//     &BossKill::gemsMin}}; return fields;
//   }
// Members may be bool, int32, float, double, std::string, enum classes (read as integers), records with
// their own Fields(), and vectors of any of these.
template <class T>
class JsonFields {
 public:
  class Field {
   public:
    template <class M>
    Field(std::string name, M T::*member)
        : name_(std::move(name)),
          read_([member](JsonFill& fill, T& record, const nlohmann::json* value, const std::string& path,
                         JsonFillMode mode) { fill.field(record.*member, value, path, mode); }),
          shape_(&JsonShape::Of<M>) {}

    const std::string& name() const { return name_; }
    void read(JsonFill& fill, T& record, const nlohmann::json* value, const std::string& path,
              JsonFillMode mode) const {
      read_(fill, record, value, path, mode);
    }
    JsonShape shape() const { return shape_(); }

   private:
    std::string name_;
    std::function<void(JsonFill&, T&, const nlohmann::json*, const std::string&, JsonFillMode)> read_;
    JsonShape (*shape_)();
  };

  JsonFields(std::initializer_list<Field> fields) : fields_(fields) {}
  const std::vector<Field>& fields() const { return fields_; }

 private:
  std::vector<Field> fields_;
};

template <class M>
JsonShape JsonShape::Of() {
  JsonShape s;
  s.expected = JsonFill::Expected<M>();
  s.accepts = [](const nlohmann::json& value) { return JsonFill::Accepts<M>(value); };
  if constexpr (JsonRecordType<M>) {
    s.kind = Kind::Object;
    for (const auto& field : M::Fields().fields()) s.members.push_back({field.name(), field.shape()});
  } else if constexpr (IsJsonArray<M>::value) {
    s.kind = Kind::Array;
    s.element.push_back(Of<typename M::value_type>());
  }
  return s;
}

}  // namespace rp
