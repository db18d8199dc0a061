/*
 * Sends each message to a coloured stderr logger and to the registered listeners. The three
 * logging methods differ only in level and meet in write, which prints first and then calls the
 * listeners in order of id. One mutex guards the listener table and the id counter.
 */
#include "engine/log/Debug.h"

#include <map>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace rp {

namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Debug::Listener> listeners;
  int nextId = 1;
  std::shared_ptr<spdlog::logger> logger;

  LogState() {
    // spdlog registers loggers by name and throws on a repeated one, so this constructor must run
    // only once; the static in state() ensures that.
    logger = spdlog::stderr_color_mt("ramparto");
    logger->set_pattern("[%L] %v");
    logger->set_level(spdlog::level::info);
  }
};

LogState& state() {
  static LogState s;
  return s;
}

void write(LogLevel level, std::string_view message) {
  LogState& s = state();
  switch (level) {
    case LogLevel::Info:
      s.logger->info("{}", message);
      break;
    case LogLevel::Warning:
      s.logger->warn("{}", message);
      break;
    case LogLevel::Error:
      s.logger->error("{}", message);
      break;
  }
  // Listeners run from a copy, outside the lock, so one that logs or adds or removes listeners
  // does not deadlock on the mutex.
  std::map<int, Debug::Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    listeners = s.listeners;
  }
  const std::string text(message);
  for (auto& [id, listener] : listeners) listener(level, text);
}

}  // namespace

void Debug::Log(std::string_view message) {
  write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
  write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
  write(LogLevel::Error, message);
}

int Debug::AddListener(Listener listener) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  const int id = s.nextId++;
  s.listeners[id] = std::move(listener);
  return id;
}

void Debug::RemoveListener(int id) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

void Debug::SetPrintLevel(LogLevel level) {
  // Indexed by LogLevel's numeric value, so the order must match that enum: Warning is 1 and picks
  // warn.
  static const spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn,
                                                      spdlog::level::err};
  state().logger->set_level(kLevels[static_cast<int>(level)]);
}

}  // namespace rp
