#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace rp {

// The persistent key-value store of ints, floats and strings. Reads come from an in-memory mirror;
// every write is committed to the SQLite file before the call returns, so a killed process loses no
// write that returned. The journal is folded into the file only at save points (checkpoint()).
//
// A save is set aside only when SQLite proves it damaged. Any other failure (a full disk, no file
// handles left, a read-only folder) leaves the file as it is: the game plays on from memory, loaded
// from the file when it can be read at all, and every save point tries the file again with the
// writes held since.
class SettingsStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  using Entries = std::map<std::string, Value>;

  // An empty path keeps the store in memory only.
  explicit SettingsStore(std::filesystem::path file);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Every key of a saved store, read without changing anything (no file created, none moved aside);
  // nothing when the file cannot be read as an intact store.
  static std::optional<Entries> ReadEntries(const std::filesystem::path& file);

  // A key stored with another type reads as absent through these, with one warning per key. Floats that
  // are not finite are never kept: set, the key is removed; found in the file, it reads as absent.
  std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = std::string()) const;

  void setInt(const std::string& key, std::int32_t value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  // Writes between these reach the file in one transaction: all of them or none. Batches nest; the
  // outermost end writes.
  void beginBatch();
  void endBatch();

  // A save point: writes held in memory are tried again, then the journal is folded into the file.
  void checkpoint();
  // Every key in key order.
  const Entries& entries() const { return mirror_; }
  // True while every write reaches the file.
  bool persistent() const { return db_ != nullptr && saveProblem_.empty(); }
  // Why progress cannot be saved right now; empty while it can (or when the store lives in memory by
  // choice).
  const std::string& saveProblem() const { return saveProblem_; }
  // Where a damaged save was kept this run; empty when none was found.
  const std::filesystem::path& damagedCopy() const { return damagedCopy_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  enum class Outcome { Ok, Damaged, Failed };

  SettingsStore() = default;

  template <class T>
  T get(const std::string& key, const T& fallback, const char* wanted) const;
  Outcome attach();
  Outcome loadReadOnly();
  Outcome readAll(Entries& into);
  Outcome failure();
  bool prepare();
  void close();
  bool moveAside();
  void set(const std::string& key, std::optional<Value> value);
  bool writePending();
  bool writeOne(const std::string& key, const std::optional<Value>& value);
  static void bindValue(sqlite3_stmt* statement, const Value& value);
  bool execute(const char* sql);
  void cannotSave(const std::string& reason);
  void retry();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  Entries mirror_;
  // Writes not yet in the file, by key (nothing: deleted); `pendingClear_` empties the file first.
  std::map<std::string, std::optional<Value>> pending_;
  bool pendingClear_ = false;
  int batchDepth_ = 0;
  // Set when the file could not be read at start: what it holds is unknown, and writing this run's
  // values into it would mix a fresh start into the real save.
  bool fileUnknown_ = false;
  std::string saveProblem_;
  // Why the last open or read failed, as the player may read it.
  std::string lastError_;
  std::filesystem::path damagedCopy_;
  mutable std::set<std::string> wrongTypeWarned_;
};

}  // namespace rp
