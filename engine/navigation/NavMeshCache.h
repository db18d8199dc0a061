#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuilder.h"

namespace rp {

// Built navigation meshes kept by exactly what they were built from: the last one in memory (a scene
// loaded again needs no build) and each as a file in a folder when one is given (a game started again
// needs none either). A file that does not read back whole is built anew.
class NavMeshCache {
 public:
  // No folder: kept in memory only.
  explicit NavMeshCache(std::filesystem::path folder = {});

  NavMeshPtr get(const std::vector<ColliderShape>& grounds, const std::vector<ColliderShape>& obstacles,
                 const NavMeshBuildSettings& settings);

  // The bytes that name a build: every input, exactly.
  static std::string KeyOf(const std::vector<ColliderShape>& grounds,
                           const std::vector<ColliderShape>& obstacles, const NavMeshBuildSettings& settings);

 private:
  std::filesystem::path fileFor(const std::string& key) const;
  bool readFile(const std::string& key, std::vector<unsigned char>& data) const;
  void writeFile(const std::string& key, const std::vector<unsigned char>& data) const;

  std::filesystem::path folder_;
  std::string key_;
  std::vector<unsigned char> data_;
};

}  // namespace rp
