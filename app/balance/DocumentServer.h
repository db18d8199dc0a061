#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace rp {

// Serves settings documents to the balance runs on 127.0.0.1, as the maker's server would serve one:
// the game fetches its settings over HTTP only, and each run downloads it the way a player's game does.
class DocumentServer {
 public:
  explicit DocumentServer(std::vector<std::string> documents);
  ~DocumentServer();
  DocumentServer(const DocumentServer&) = delete;
  DocumentServer& operator=(const DocumentServer&) = delete;

  // False when no port could be bound.
  bool running() const { return port_ > 0; }
  // The address of document `index`.
  std::string url(std::size_t index) const;

 private:
  std::vector<std::string> documents_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
};

}  // namespace rp
