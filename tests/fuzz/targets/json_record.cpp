// The engine's JSON record filling, which every remote document goes through, over a record with one
// field of each kind it reads: fresh, then over the filled record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

// The underlying type is int, so a Kind can hold values other than 0 and 1.
enum class Kind { First, Second };

// Used by Outer both as a single field and as a list element, so its table is reached by two
// routes.
struct Inner {
  int count = 0;
  std::string name;
  std::vector<float> weights;
  static const rp::JsonFields<Inner>& Fields() {
    // Each pair ties a JSON key to a member pointer, not to an object, so one table serves every
    // Inner.
    static const rp::JsonFields<Inner> fields{
        {"count", &Inner::count}, {"name", &Inner::name}, {"weights", &Inner::weights}};
    return fields;
  }
};

struct Outer {
  bool on = false;
  int number = 0;
  float ratio = 0.0f;
  double exact = 0.0;
  std::string text;
  Kind kind = Kind::First;
  Inner inner;
  std::vector<Inner> inners;
  std::vector<std::string> texts;
  // Rows are separate vectors and may differ in length, such as {1, 2} beside {3}.
  std::vector<std::vector<int>> grid;
  static const rp::JsonFields<Outer>& Fields() {
    static const rp::JsonFields<Outer> fields{{"on", &Outer::on},       {"number", &Outer::number},
                                              {"ratio", &Outer::ratio}, {"exact", &Outer::exact},
                                              {"text", &Outer::text},   {"kind", &Outer::kind},
                                              {"inner", &Outer::inner}, {"inners", &Outer::inners},
                                              {"texts", &Outer::texts}, {"grid", &Outer::grid}};
    return fields;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = rp::FuzzScratch::Text(data, size);
  rp::JsonReadOptions options;
  options.source = "fuzz document";
  // 64 * 1024 is 65536 bytes.
  options.maxBytes = 64 * 1024;
  // Made anew for each input, so Fill starts from the defaults above and nothing carries over from
  // the previous document.
  Outer record;
  rp::JsonRecord::Fill(text, record, options);
  // The same text again, but now strings and lists may already hold values from Fill.
  rp::JsonRecord::Overwrite(text, record, options);
  return 0;
}
