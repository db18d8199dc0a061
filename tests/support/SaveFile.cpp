/*
 * Writes a sample save through the real SettingsStore, and reads files and folders directly, past
 * the store, to show what is on disk.
 */
#include "tests/support/SaveFile.h"

#include <fstream>
#include <iterator>

#include "engine/store/SettingsStore.h"

namespace rp::test {

void SaveFile::WriteTwoPages(const std::filesystem::path& file) {
  SettingsStore store(file);
  store.setInt("level", 7);
  store.setString("username", "Ana");
  // Two keys are already set, so the fillers run from filler0 to filler117.
  for (int i = 0; i < kKeys - 2; ++i) store.setInt("filler" + std::to_string(i), i);
}

std::string SaveFile::Bytes(const std::filesystem::path& file) {
  // A file that cannot be opened gives an empty string.
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int SaveFile::CountStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  int count = 0;
  // Subfolders count as entries but are not searched.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    count += entry.path().filename().string().rfind(prefix, 0) == 0;
  return count;
}

}  // namespace rp::test
