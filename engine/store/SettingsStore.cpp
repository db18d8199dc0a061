#include "engine/store/SettingsStore.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include <sqlite3.h>

#include "engine/log/Debug.h"

namespace rp {

namespace {

enum TypeCode { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL) WITHOUT ROWID";

std::string TimestampSuffix() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty()) {
    openInMemory();
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  OpenResult result = open(file_);
  if (result == OpenResult::Unreadable) {
    moveAside();
    result = open(file_);
  }
  if (result != OpenResult::Ok) {
    Debug::LogError("settings store: " + file_.string() +
                    " cannot be used; progress of this run will not be saved");
    openInMemory();
  }
}

SettingsStore::~SettingsStore() {
  close();
}

std::optional<std::map<std::string, SettingsStore::Value>> SettingsStore::ReadEntries(
    const std::filesystem::path& file) {
  SettingsStore reader;
  const int rc = sqlite3_open_v2(file.c_str(), &reader.db_, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK || !reader.loadMirror()) {
    Debug::LogError("settings store: " + file.string() + " cannot be read: " +
                    (reader.db_ != nullptr ? sqlite3_errmsg(reader.db_) : sqlite3_errstr(rc)));
    return std::nullopt;
  }
  return std::move(reader.mirror_);
}

SettingsStore::OpenResult SettingsStore::open(const std::filesystem::path& file) {
  close();
  const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Debug::LogWarning(std::string("settings store: cannot open ") + file.string() + ": " +
                      sqlite3_errstr(rc));
    close();
    return rc == SQLITE_BUSY ? OpenResult::Busy : OpenResult::Unreadable;
  }
  sqlite3_busy_timeout(db_, 250);
  // WAL with NORMAL sync: a commit is in the journal file when the call returns, which survives the
  // process being killed; the journal is checkpointed at save points only so that no frame stalls.
  const bool ok = execute("PRAGMA journal_mode=WAL") && execute("PRAGMA synchronous=NORMAL") &&
                  execute("PRAGMA wal_autocheckpoint=0") && execute(kSchema) && prepare() && loadMirror();
  if (!ok) {
    const int code = sqlite3_extended_errcode(db_) & 0xff;
    close();
    return code == SQLITE_BUSY || code == SQLITE_LOCKED ? OpenResult::Busy : OpenResult::Unreadable;
  }
  persistent_ = true;
  return OpenResult::Ok;
}

void SettingsStore::openInMemory() {
  close();
  persistent_ = false;
  sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  execute(kSchema);
  prepare();
}

bool SettingsStore::execute(const char* sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    Debug::LogWarning(std::string("settings store: ") + (error ? error : sqlite3_errstr(rc)));
    sqlite3_free(error);
    return false;
  }
  return true;
}

bool SettingsStore::prepare() {
  const char* upsert =
      "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  return sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                            &delete_, nullptr) == SQLITE_OK;
}

bool SettingsStore::loadMirror() {
  mirror_.clear();
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &select, nullptr) != SQLITE_OK)
    return false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    if (keyText == nullptr) continue;
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_int(select, 1)) {
      case kInt:
        mirror_[key] = static_cast<std::int32_t>(sqlite3_column_int64(select, 2));
        break;
      case kFloat:
        mirror_[key] = static_cast<float>(sqlite3_column_double(select, 2));
        break;
      case kString: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        mirror_[key] =
            std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
        break;
      }
      default:
        Debug::LogWarning("settings store: key '" + key + "' has an unknown type and is ignored");
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    Debug::LogWarning(std::string("settings store: reading failed: ") + sqlite3_errmsg(db_));
    mirror_.clear();
    return false;
  }
  return true;
}

void SettingsStore::close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = nullptr;
  delete_ = nullptr;
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SettingsStore::moveAside() {
  const std::string suffix = ".unreadable-" + TimestampSuffix();
  for (const char* part : {"", "-wal", "-shm"}) {
    const std::filesystem::path from = file_.string() + part;
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) continue;
    const std::filesystem::path to = file_.string() + suffix + part;
    std::filesystem::rename(from, to, ec);
    if (ec) {
      Debug::LogError("settings store: cannot move " + from.string() + " aside: " + ec.message());
    } else if (*part == '\0') {
      Debug::LogWarning("settings store: " + from.string() + " could not be read; it was moved to " +
                        to.string() + " and a fresh store was started");
    }
  }
}

void SettingsStore::set(const std::string& key, Value value) {
  mirror_[key] = value;
  if (upsert_ == nullptr) return;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert_, 2, kFloat);
    sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_int(upsert_, 2, kString);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (rc != SQLITE_DONE)
    Debug::LogError("settings store: saving '" + key + "' failed: " + sqlite3_errmsg(db_));
}

std::int32_t SettingsStore::getInt(const std::string& key, std::int32_t fallback) const {
  auto found = mirror_.find(key);
  if (found == mirror_.end()) return fallback;
  const auto* v = std::get_if<std::int32_t>(&found->second);
  return v ? *v : fallback;
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
  auto found = mirror_.find(key);
  if (found == mirror_.end()) return fallback;
  const auto* v = std::get_if<float>(&found->second);
  return v ? *v : fallback;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  auto found = mirror_.find(key);
  if (found == mirror_.end()) return fallback;
  const auto* v = std::get_if<std::string>(&found->second);
  return v ? *v : fallback;
}

void SettingsStore::setInt(const std::string& key, std::int32_t value) {
  set(key, value);
}
void SettingsStore::setFloat(const std::string& key, float value) {
  set(key, value);
}
void SettingsStore::setString(const std::string& key, const std::string& value) {
  set(key, value);
}

bool SettingsStore::hasKey(const std::string& key) const {
  return mirror_.count(key) > 0;
}

void SettingsStore::deleteKey(const std::string& key) {
  mirror_.erase(key);
  if (delete_ == nullptr) return;
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(delete_);
  sqlite3_reset(delete_);
  sqlite3_clear_bindings(delete_);
  if (rc != SQLITE_DONE)
    Debug::LogError("settings store: deleting '" + key + "' failed: " + sqlite3_errmsg(db_));
}

void SettingsStore::deleteAll() {
  mirror_.clear();
  if (db_ != nullptr) execute("DELETE FROM settings");
}

void SettingsStore::checkpoint() {
  if (db_ == nullptr || !persistent_) return;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY)
    Debug::LogWarning(std::string("settings store: checkpoint failed: ") + sqlite3_errmsg(db_));
}

}  // namespace rp
