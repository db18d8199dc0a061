#pragma once

#include <functional>

namespace rp {

// The class-wide fields of the behaviours outlive an engine, but they belong to one run of the app:
// every new engine puts them back to the values they had when the process started, so that a second
// run in the same process plays as the first one did. Declare one at namespace scope beside the
// fields' definitions: `const ClassWideFields kClassWideFields(Screenshake::ShakeAmount);`
class ClassWideFields {
 public:
  template <class... T>
  explicit ClassWideFields(T&... fields) {
    (keep(fields), ...);
  }

  // Called by a new engine before it builds anything.
  static void ResetAll();

 private:
  template <class T>
  static void keep(T& field) {
    Register([&field, start = field] { field = start; });
  }
  static void Register(std::function<void()> reset);
};

}  // namespace rp
