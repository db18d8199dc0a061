#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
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

// Only these prove the file itself damaged; a full disk, a lock or a missing permission says nothing
// about what the file holds.
bool ProvesDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// What went wrong, in words a player can act on: the system's own words where the system refused.
std::string Reason(sqlite3* db, int code) {
  const int primary = code & 0xff;
  const int system = db != nullptr ? sqlite3_system_errno(db) : 0;
  if (system != 0 && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL))
    return std::strerror(system);
  return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// A file: URI for the path with every byte outside the plain path characters escaped, so that no
// folder name can add URI parameters of its own.
std::string FileUri(const std::filesystem::path& file, const char* parameters) {
  const std::string path = file.string();
  // An empty authority in front of an absolute path, so that a path starting "//" is not read as one.
  std::string uri = path.rfind('/', 0) == 0 ? "file://" : "file:";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || std::strchr("/-._~", c) != nullptr) {
      uri += c;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    }
  }
  return uri + "?" + parameters;
}

const char* TypeName(const SettingsStore::Value& value) {
  if (std::holds_alternative<std::int32_t>(value)) return "an int";
  return std::holds_alternative<float>(value) ? "a float" : "a string";
}

// A row of the save as the value its type names, or nothing when the row holds no such value (a save
// edited by hand, or by another program): SQLite would otherwise turn any text into 0 and cut any
// 64-bit integer down to 32 bits without a word.
std::optional<SettingsStore::Value> RowValue(sqlite3_stmt* row, int type) {
  const int stored = sqlite3_column_type(row, 2);
  switch (type) {
    case kInt: {
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (stored != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
      return static_cast<std::int32_t>(v);
    }
    case kFloat: {
      const double v = sqlite3_column_double(row, 2);
      const bool number = stored == SQLITE_FLOAT || stored == SQLITE_INTEGER;
      if (!number || !std::isfinite(v) || std::abs(v) > FLT_MAX) return std::nullopt;
      return static_cast<float>(v);
    }
    case kString: {
      if (stored != SQLITE_TEXT) return std::nullopt;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
    }
    default:
      return std::nullopt;
  }
}

bool NonEmptyFile(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > 0 && !ec;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  Outcome outcome = attach();
  if (outcome == Outcome::Ok) outcome = readAll(mirror_);
  if (outcome == Outcome::Damaged && moveAside()) {
    outcome = attach();
    if (outcome == Outcome::Ok) outcome = readAll(mirror_);
  }
  if (outcome == Outcome::Ok) return;

  const std::string reason = lastError_;
  if (outcome == Outcome::Failed && loadReadOnly() == Outcome::Ok) {
    Debug::LogError("settings store: " + file_.string() + " cannot be written (" + reason +
                    "); the game plays on from it in memory and tries again at the next save point");
  } else {
    // Nothing of this run may go into a save whose content is unknown: it would mix a fresh start in.
    fileUnknown_ = true;
    mirror_.clear();
    Debug::LogError("settings store: " + file_.string() + " cannot be read (" + reason +
                    "); it is left as it is, and progress of this run will not be saved");
  }
  saveProblem_ = reason;
}

SettingsStore::~SettingsStore() {
  close();
}

std::optional<SettingsStore::Entries> SettingsStore::ReadEntries(const std::filesystem::path& file) {
  SettingsStore reader;
  reader.file_ = file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Debug::LogError("settings store: " + file.string() + " cannot be read: there is no such file");
    return std::nullopt;
  }
  if (reader.loadReadOnly() != Outcome::Ok) {
    Debug::LogError("settings store: " + file.string() + " cannot be read: " + reader.lastError_);
    return std::nullopt;
  }
  return std::move(reader.mirror_);
}

SettingsStore::Outcome SettingsStore::attach() {
  close();
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return failure();
  sqlite3_busy_timeout(db_, 250);
  // WAL with NORMAL sync: a commit is in the journal file when the call returns, which survives the
  // process being killed; the journal is checkpointed at save points only so that no frame stalls.
  // Taking the write lock proves that writes can go through: SQLite falls back to reading a file, or
  // a shared-memory file, that it may not write, and every write would then fail.
  const bool ok = execute("PRAGMA journal_mode=WAL") && execute("PRAGMA synchronous=NORMAL") &&
                  execute("PRAGMA wal_autocheckpoint=0") && execute(kSchema) && prepare() &&
                  execute("BEGIN IMMEDIATE") && execute("ROLLBACK");
  if (!ok) return failure();
  if (sqlite3_db_readonly(db_, "main") == 1) {
    lastError_ = sqlite3_errstr(SQLITE_READONLY);
    close();
    return Outcome::Failed;
  }
  return Outcome::Ok;
}

// Reads the save as it stands: no lock taken, nothing written, no file made beside it.
SettingsStore::Outcome SettingsStore::loadReadOnly() {
  mirror_.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return Outcome::Ok;  // nothing saved yet
  // With an empty journal the main file is the whole save; writes still in the journal need SQLite's
  // read-only mode, which reads through it.
  const bool journalled = NonEmptyFile(file_.string() + "-wal");
  const std::string uri = FileUri(file_, journalled ? "mode=ro" : "immutable=1");
  const Outcome outcome =
      sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK
          ? readAll(mirror_)
          : failure();
  close();
  return outcome;
}

// The whole store, after SQLite's own check of the file: a file cut short reads its missing pages as
// zeros, which would otherwise pass for an empty store.
SettingsStore::Outcome SettingsStore::readAll(Entries& into) {
  into.clear();
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr) != SQLITE_OK) return failure();
  const bool stepped = sqlite3_step(check) == SQLITE_ROW;
  const auto* verdict = stepped ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
  const std::string found = verdict != nullptr ? verdict : "";
  sqlite3_finalize(check);
  if (!stepped) return failure();
  if (found != "ok") {
    lastError_ = "it failed its integrity check: " + found;
    std::replace(lastError_.begin(), lastError_.end(), '\n', ' ');
    close();
    return Outcome::Damaged;
  }

  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &select, nullptr) != SQLITE_OK) {
    sqlite3_finalize(select);
    // A database with no settings table (an empty file is one) holds no settings.
    const bool noTable = sqlite3_table_column_metadata(db_, "main", "settings", nullptr, nullptr, nullptr,
                                                       nullptr, nullptr, nullptr) != SQLITE_OK;
    return noTable ? Outcome::Ok : failure();
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    if (keyText == nullptr) continue;
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    if (auto value = RowValue(select, sqlite3_column_int(select, 1))) {
      into[key] = std::move(*value);
    } else {
      // Left in the file: the game's next write of the key puts a sound value there.
      Debug::LogWarning("settings store: key '" + key +
                        "' holds no value of its type (or none that is finite); it reads as absent");
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    into.clear();
    return failure();
  }
  return Outcome::Ok;
}

// Takes the reason of the failed call and lets go of the file; the caller logs once the handles are
// back.
SettingsStore::Outcome SettingsStore::failure() {
  const int code = db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
  lastError_ = Reason(db_, code);
  close();
  return ProvesDamage(code) ? Outcome::Damaged : Outcome::Failed;
}

bool SettingsStore::execute(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SettingsStore::prepare() {
  const char* upsert =
      "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  return sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                            &delete_, nullptr) == SQLITE_OK;
}

void SettingsStore::close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = nullptr;
  delete_ = nullptr;
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SettingsStore::moveAside() {
  const std::string suffix = ".unreadable-" + TimestampSuffix();
  for (const char* part : {"", "-wal", "-shm"}) {
    const std::filesystem::path from = file_.string() + part;
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) continue;
    const std::filesystem::path to = file_.string() + suffix + part;
    std::filesystem::rename(from, to, ec);
    if (ec) {
      Debug::LogError("settings store: cannot move " + from.string() + " aside: " + ec.message());
      if (*part == '\0') {
        lastError_ = "the saved game is damaged and cannot be set aside: " + ec.message();
        return false;
      }
    } else if (*part == '\0') {
      damagedCopy_ = to;
      Debug::LogWarning("settings store: " + from.string() + " is damaged (" + lastError_ +
                        "); it was kept as " + to.string() + " and a fresh store was started");
    }
  }
  return true;
}

void SettingsStore::set(const std::string& key, std::optional<Value> value) {
  // SQLite keeps no NaN (it turns into NULL, which the table refuses, and every later write of the run
  // would fail with it), and no float that is not finite means anything to the game.
  if (const auto* f = value ? std::get_if<float>(&*value) : nullptr; f != nullptr && !std::isfinite(*f)) {
    Debug::LogWarning("settings store: '" + key + "' was given the float " + std::to_string(*f) +
                      ", which cannot be kept; the key is removed");
    value.reset();
  }
  if (value) {
    mirror_[key] = *value;
  } else {
    mirror_.erase(key);
  }
  if (file_.empty()) return;
  pending_[key] = std::move(value);
  if (batchDepth_ == 0 && saveProblem_.empty()) writePending();
}

// Writes what waits in memory. One write is atomic by itself; more (a batch, or what waited for a
// save point) go in one transaction, so the file never holds half of them.
bool SettingsStore::writePending() {
  if (pending_.empty() && !pendingClear_) return true;
  if (db_ == nullptr) return false;
  const bool together = pendingClear_ || pending_.size() > 1;
  bool ok = !together || execute("BEGIN IMMEDIATE");
  if (ok && pendingClear_) ok = execute("DELETE FROM settings");
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = writeOne(it->first, it->second);
  if (ok && together) ok = execute("COMMIT");
  if (!ok) {
    const std::string reason = Reason(db_, sqlite3_extended_errcode(db_));
    if (sqlite3_get_autocommit(db_) == 0) execute("ROLLBACK");
    cannotSave(reason);
    return false;
  }
  pending_.clear();
  pendingClear_ = false;
  return true;
}

// A value to store, or nothing: the key is deleted.
bool SettingsStore::writeOne(const std::string& key, const std::optional<Value>& value) {
  sqlite3_stmt* statement = value ? upsert_ : delete_;
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (value) bindValue(statement, *value);
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

void SettingsStore::bindValue(sqlite3_stmt* statement, const Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(statement, 2, kInt);
    sqlite3_bind_int(statement, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(statement, 2, kFloat);
    sqlite3_bind_double(statement, 3, static_cast<double>(*f));
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_int(statement, 2, kString);
    sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
}

void SettingsStore::cannotSave(const std::string& reason) {
  if (saveProblem_.empty())
    Debug::LogError("settings store: progress cannot be saved to " + file_.string() + " (" + reason +
                    "); it is kept in memory and saved at the next save point");
  saveProblem_ = reason;
}

template <class T>
T SettingsStore::get(const std::string& key, const T& fallback, const char* wanted) const {
  auto found = mirror_.find(key);
  if (found == mirror_.end()) return fallback;
  if (const auto* v = std::get_if<T>(&found->second)) return *v;
  // The game reads each key with one type only, so the save holds a value of another kind.
  if (wrongTypeWarned_.insert(key).second)
    Debug::LogWarning("settings store: '" + key + "' holds " + TypeName(found->second) + " where " + wanted +
                      " is read; it reads as absent");
  return fallback;
}

std::int32_t SettingsStore::getInt(const std::string& key, std::int32_t fallback) const {
  return get<std::int32_t>(key, fallback, "an int");
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
  return get<float>(key, fallback, "a float");
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  return get<std::string>(key, fallback, "a string");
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
  set(key, std::nullopt);
}

void SettingsStore::deleteAll() {
  mirror_.clear();
  if (file_.empty()) return;
  pending_.clear();
  pendingClear_ = true;
  if (batchDepth_ == 0 && saveProblem_.empty()) writePending();
}

void SettingsStore::beginBatch() {
  ++batchDepth_;
}

void SettingsStore::endBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (saveProblem_.empty()) writePending();
}

void SettingsStore::checkpoint() {
  if (file_.empty()) return;
  if (!saveProblem_.empty()) retry();
  if (!persistent()) return;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY)
    Debug::LogWarning(std::string("settings store: checkpoint failed: ") + sqlite3_errmsg(db_));
}

// Opens the file afresh (what failed may have left the connection unable to write) and writes what
// was kept in memory since.
void SettingsStore::retry() {
  if (fileUnknown_) return;
  if (attach() != Outcome::Ok) {
    saveProblem_ = lastError_;
    return;
  }
  if (!writePending()) return;
  saveProblem_.clear();
  Debug::Log("settings store: " + file_.string() +
             " can be written again; the progress kept in memory is saved");
}

}  // namespace rp
