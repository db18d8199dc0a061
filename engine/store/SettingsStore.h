#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace rp {

// The persistent key-value store of ints, floats and strings. Reads come from an in-memory mirror;
// every write is committed to the SQLite file before the call returns, so a killed process loses no
// write that returned. The journal is folded into the file only at save points (checkpoint()).
class SettingsStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;

  // An empty path keeps the store in memory only.
  explicit SettingsStore(std::filesystem::path file);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;

  // Every key of a saved store, read without changing anything (no file created, none moved aside);
  // nothing when the file cannot be read as a store.
  static std::optional<std::map<std::string, Value>> ReadEntries(const std::filesystem::path& file);
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A key stored with another type reads as absent through these.
  std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = std::string()) const;

  void setInt(const std::string& key, std::int32_t value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  void checkpoint();
  // Every key in key order.
  const std::map<std::string, Value>& entries() const { return mirror_; }
  // False when the store could not be kept in a file and lives in memory for this run.
  bool persistent() const { return persistent_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  enum class OpenResult { Ok, Unreadable, Busy };

  SettingsStore() = default;

  OpenResult open(const std::filesystem::path& file);
  bool prepare();
  bool loadMirror();
  void close();
  void moveAside();
  void openInMemory();
  void set(const std::string& key, Value value);
  bool execute(const char* sql);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  std::map<std::string, Value> mirror_;
  bool persistent_ = false;
};

}  // namespace rp
