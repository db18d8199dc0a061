/*
 * The constructor registers the routes and binds the port before it starts the listening thread,
 * so url is usable as soon as it returns. The destructor releases handlers parked in
 * holdUntilStopped, stops the server and joins the thread.
 */
#include "tests/support/LoopbackServer.h"

#include <stdexcept>

namespace rp::test {

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& routes, const TlsFiles* tls)
    : server_(tls ? std::make_unique<httplib::SSLServer>(tls->certificate.c_str(), tls->key.c_str())
                  : std::make_unique<httplib::Server>()),
      scheme_(tls ? "https" : "http") {
  if (!server_->is_valid()) throw std::runtime_error("the loopback server cannot start");
  routes(*server_);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("no loopback port to bind");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // cpp-httplib has no ready signal; the listen loop is up once it reports running.
  while (!server_->is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  {
    // Setting the flag under the mutex keeps a handler from missing the wake-up between its check
    // and its wait.
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  // Parked handlers are woken first, since the server's thread cannot finish while one of them
  // still waits.
  stopping_.notify_all();
  server_->stop();
  thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::holdUntilStopped() {
  std::unique_lock lock(mutex_);
  stopping_.wait(lock, [this] { return stopped_; });
}

}  // namespace rp::test
