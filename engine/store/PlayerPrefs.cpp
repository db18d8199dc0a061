/*
 * Forwards each static call to the settings store of the current engine and keeps no settings of
 * its own, so there must be a current engine whenever one is made.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"

namespace rp {

namespace {
// Looked up on every call, so the static functions follow a change of the current engine.
SettingsStore& store() {
  return Engine::Current().store();
}
}  // namespace

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t fallback) {
  return store().getInt(key, fallback);
}
float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
  return store().getFloat(key, fallback);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  return store().getString(key, fallback);
}
void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
  store().setInt(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  store().setFloat(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  store().setString(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) {
  return store().hasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
  store().deleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  store().deleteAll();
}

// The reference is taken once, so the destructor ends the batch on the store where it began; that
// store must outlive the batch.
PlayerPrefs::Batch::Batch() : store_(store()) {
  store_.beginBatch();
}
PlayerPrefs::Batch::~Batch() {
  store_.endBatch();
}

}  // namespace rp
