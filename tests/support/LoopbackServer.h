#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace rp::test {

struct TlsFiles {
  std::filesystem::path certificate;
  std::filesystem::path key;
};

// A cpp-httplib server on 127.0.0.1 at a free port, serving the routes it was given from its own thread
// until it goes out of scope; over TLS when given a certificate.
class LoopbackServer {
 public:
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes, const TlsFiles* tls = nullptr);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:<port><path>" (https with TLS).
  std::string url(const std::string& path) const;
  int port() const { return port_; }
  // For a handler that must never answer: returns only once the server shuts down.
  void holdUntilStopped();

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
};

}  // namespace rp::test
