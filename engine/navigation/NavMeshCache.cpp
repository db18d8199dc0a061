/*
 * Hands out navigation meshes, building only when neither memory nor disk holds the same input.
 * The key is the raw bytes of the inputs, and it is compared in full; its hash serves only to name
 * the file. A lookup tries the last tile kept in memory, then the file, then a build, and
 * remembers the result. Each call starts a fresh mesh from the kept tile, so callers do not share
 * one. File trouble is not an error for the caller: it costs another build.
 */
#include "engine/navigation/NavMeshCache.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/log/Debug.h"

namespace rp {

namespace {

// A file is its key's length, the key, the tile's length, the tile and a checksum of all before it.
constexpr char kMagic[8] = {'R', 'P', 'N', 'A', 'V', '0', '0', '1'};

// Each byte is mixed in and then multiplied, so the order of bytes counts; the unsigned product
// wraps at 64 bits by design.
std::uint64_t Fnv(const unsigned char* bytes, std::size_t size, std::uint64_t hash = 1469598103934665603ull) {
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

// Copies the value's memory as it is, so it suits only plain values without pointers or padding,
// and the bytes follow the machine's own layout.
template <class T>
void Append(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendShape(std::string& out, const ColliderShape& s) {
  Append(out, s.type);
  Append(out, s.center);
  Append(out, s.rotation);
  Append(out, s.halfExtents);
  Append(out, s.radius);
  Append(out, s.halfSegment);
  Append(out, s.axis);
}

}  // namespace

NavMeshCache::NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string NavMeshCache::KeyOf(const std::vector<ColliderShape>& grounds,
                                const std::vector<ColliderShape>& obstacles, const NavMeshBuildSettings& s) {
  std::string key;
  for (const auto* list : {&grounds, &obstacles}) {
    // The count goes first so that the lists cannot run together: one ground and two obstacles
    // give another key than two grounds and one obstacle.
    Append(key, list->size());
    for (const ColliderShape& shape : *list) AppendShape(key, shape);
  }
  // Only the values that shape the mesh are listed; the crowd values are left out, so changing
  // them does not force a build. A new setting that BuildData reads must be added here, or old
  // tiles would be returned for it.
  for (float v : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope})
    Append(key, v);
  return key;
}

NavMeshPtr NavMeshCache::get(const std::vector<ColliderShape>& grounds,
                             const std::vector<ColliderShape>& obstacles,
                             const NavMeshBuildSettings& settings) {
  const std::string key = KeyOf(grounds, obstacles, settings);
  // An empty tile does not count as a hit, so input that gave nothing is tried again at the next
  // call.
  if (key != key_ || data_.empty()) {
    std::vector<unsigned char> data;
    if (!readFile(key, data)) {
      data = NavMeshBuilder::BuildData(grounds, obstacles, settings);
      // Failed builds are not written, so a file holds a tile that was actually made.
      if (!data.empty()) writeFile(key, data);
    }
    key_ = key;
    data_ = std::move(data);
  }
  return NavMeshBuilder::FromData(data_);
}

std::filesystem::path NavMeshCache::fileFor(const std::string& key) const {
  const auto hash = Fnv(reinterpret_cast<const unsigned char*>(key.data()), key.size());
  return folder_ / fmt::format("navmesh-{:016x}.bin", hash);
}

bool NavMeshCache::readFile(const std::string& key, std::vector<unsigned char>& data) const {
  if (folder_.empty()) return false;
  std::ifstream in(fileFor(key), std::ios::binary);
  if (!in) return false;
  const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  // The magic and the two lengths take 24 bytes; with the checksum, a file has at least 32.
  const std::size_t fixed = sizeof kMagic + 2 * sizeof(std::uint64_t);
  const auto reject = [&] {
    Debug::LogWarning("navigation mesh: the kept build " + fileFor(key).string() +
                      " is damaged; building anew");
    return false;
  };
  if (file.size() < fixed + sizeof(std::uint64_t) || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
    return reject();
  std::uint64_t keySize = 0;
  std::uint64_t dataSize = 0;
  std::memcpy(&keySize, file.data() + sizeof kMagic, sizeof keySize);
  // Each length is checked against what is left before it is used as an offset. A file with a
  // 100-byte key and a 500-byte tile has 632 bytes: the key may claim up to 600, and the tile's
  // length must then be exactly 500.
  if (keySize > file.size() - fixed - sizeof(std::uint64_t)) return reject();
  std::memcpy(&dataSize, file.data() + sizeof kMagic + sizeof keySize + keySize, sizeof dataSize);
  if (dataSize != file.size() - fixed - sizeof(std::uint64_t) - keySize) return reject();
  std::uint64_t sum = 0;
  // The checksum covers everything before itself, the magic and both lengths included.
  const std::size_t summed = file.size() - sizeof sum;
  std::memcpy(&sum, file.data() + summed, sizeof sum);
  if (sum != Fnv(file.data(), summed)) return reject();
  // Another build whose name happens to be the same: not this one.
  if (keySize != key.size() ||
      std::memcmp(file.data() + sizeof kMagic + sizeof keySize, key.data(), keySize) != 0)
    return false;
  // In the 632-byte example the key starts at 16, the tile's length at 116 and the tile at 124.
  const unsigned char* tile = file.data() + sizeof kMagic + sizeof keySize + keySize + sizeof dataSize;
  data.assign(tile, tile + dataSize);
  return true;
}

// Writes what readFile expects, in the same order; a change to one needs the same change in the
// other. A file of the same name, whether damaged or from another key, is replaced.
void NavMeshCache::writeFile(const std::string& key, const std::vector<unsigned char>& data) const {
  if (folder_.empty()) return;
  std::string file(kMagic, sizeof kMagic);
  Append(file, static_cast<std::uint64_t>(key.size()));
  file += key;
  Append(file, static_cast<std::uint64_t>(data.size()));
  file.append(reinterpret_cast<const char*>(data.data()), data.size());
  // The sum is worked out before Append adds to the string, so it does not include itself.
  Append(file, Fnv(reinterpret_cast<const unsigned char*>(file.data()), file.size()));
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Written aside and moved into place, so that a file is either whole or not there.
  const std::filesystem::path target = fileFor(key);
  const std::filesystem::path temporary = target.string() + ".part";
  {
    // The inner block closes the stream before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out) {
      std::filesystem::remove(temporary, ec);
      return;  // a cache that cannot be written costs only the next build
    }
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace rp
