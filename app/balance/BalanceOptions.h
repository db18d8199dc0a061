#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rp {

// What `ramparto balance` was asked to play and where its results go.
struct BalanceOptions {
  int firstLevel = 1;
  int lastLevel = 32;
  int runs = 20;
  // Remote settings documents to play with; empty: the game's defaults, offline.
  std::filesystem::path settings;
  std::filesystem::path compare;
  // "thrifty", "none" or "spender", in the order given.
  std::vector<std::string> policies{"thrifty"};
  std::uint32_t seed = 1;
  int jobs = 0;  // children at once; 0: one per core
  std::filesystem::path out;
  // Passed on to the children when the game was pointed at another content folder.
  std::filesystem::path assetDir;

  static constexpr int kMaxLevel = 1000;
  // "5" or "1-32", 1 … kMaxLevel, the first not above the last.
  static bool ParseLevels(const std::string& text, int& first, int& last);
  static bool KnownPolicy(const std::string& name);
};

}  // namespace rp
