/*
 * Serves a fixed list of JSON strings over HTTP from a background thread, each picked by its
 * position in the list. The constructor registers the route, binds a free port and only then
 * starts the thread; the destructor stops the server and joins the thread.
 */
#include "app/balance/DocumentServer.h"

#include <httplib.h>

#include <chrono>

namespace rp {

DocumentServer::DocumentServer(std::vector<std::string> documents)
    : documents_(std::move(documents)), server_(std::make_unique<httplib::Server>()) {
  server_->Get(R"(/settings/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
    const std::size_t index = std::stoul(request.matches[1].str());
    if (index >= documents_.size()) {
      response.status = 404;
      return;
    }
    response.set_content(documents_[index], "application/json");
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  // After a failed bind no thread is started, so running() stays false and the destructor has
  // nothing to join.
  if (port_ <= 0) return;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Listening starts on the thread; the first run must not find the port closed.
  for (int i = 0; i < 5000 && !server_->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

DocumentServer::~DocumentServer() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string DocumentServer::url(std::size_t index) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/settings/" + std::to_string(index);
}

}  // namespace rp
