#pragma once

#include <filesystem>

namespace rp::test {

// A fresh key and a certificate for 127.0.0.1 signed by that key alone, as PEM files in `folder`: what a
// server no one vouches for presents.
struct SelfSignedCertificate {
  explicit SelfSignedCertificate(const std::filesystem::path& folder);

  std::filesystem::path certificate;
  std::filesystem::path key;
};

}  // namespace rp::test
