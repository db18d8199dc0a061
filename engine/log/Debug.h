#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rp {

enum class LogLevel { Info, Warning, Error };

// The game's log: plain messages, warnings and errors.
class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);

  using Listener = std::function<void(LogLevel, const std::string&)>;
  // Every line also goes to the listener (tests read the log this way). Returns an id for removal.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  // Below this level nothing is printed (listeners still hear everything).
  static void SetPrintLevel(LogLevel level);
};

}  // namespace rp
