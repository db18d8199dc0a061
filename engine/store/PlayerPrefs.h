#pragma once

#include <cstdint>
#include <string>

namespace rp {

class SettingsStore;

// The running engine's settings store, as the behaviours use it. A missing key reads as 0, 0.0 or the
// empty string unless a fallback is given; a key of another type reads as missing.
class PlayerPrefs {
 public:
  static std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0.0f);
  static std::string GetString(const std::string& key, const std::string& fallback = std::string());
  static void SetInt(const std::string& key, std::int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes made while one lives reach the saved file together or not at all (a win's reward, gold and
  // level). Batches nest; the outermost one writes when it ends.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& store_;
  };
};

}  // namespace rp
