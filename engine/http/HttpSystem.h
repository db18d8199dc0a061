#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/http/HttpOptions.h"
#include "engine/http/HttpRequest.h"

namespace rp {

class Engine;
struct HttpTransfer;

// Every request in flight, driven over libcurl's multi interface on the main thread: each frame starts
// with one non-blocking poll, and finished requests hand their results over there. Nothing here blocks a
// frame; the time limits are curl's own (real time) plus a stall watch of our own.
class HttpSystem : public EngineSystem {
 public:
  explicit HttpSystem(Engine& engine);
  ~HttpSystem() override;
  HttpSystem(const HttpSystem&) = delete;
  HttpSystem& operator=(const HttpSystem&) = delete;

  HttpRequest get(const std::string& url, const HttpOptions& options);
  HttpRequest getPicture(const std::string& url, const HttpOptions& options);
  HttpRequest postJson(const std::string& url, std::string body, const HttpOptions& options);

  int order() const override { return -100; }
  void onFrameStart() override { poll(); }
  // Moves every transfer on and finishes those that are over.
  void poll();
  // Waits at most `limit` for network activity (never when nothing is on the network). For headless
  // runs and tests that would otherwise spin while a reply is on its way.
  void waitForActivity(std::chrono::milliseconds limit);
  void cancel(HttpTransfer& transfer);
  std::size_t activeRequests() const { return transfers_.size(); }
  // No request started from now on waits longer than this in all, or this long for a byte, whatever
  // its reader asked for (0: the readers' own limits). For tests that meet servers which never finish.
  void limitWaits(double seconds) { waitLimit_ = seconds; }

 private:
  HttpRequest start(std::shared_ptr<HttpTransfer> transfer);
  bool configure(HttpTransfer& transfer);
  void refuse(HttpTransfer& transfer, const std::string& why);
  void finishCurl(HttpTransfer& transfer, int code);
  void finishStalled();
  void completeRefused();
  void detach(HttpTransfer& transfer);
  void complete(const std::shared_ptr<HttpTransfer>& transfer);

  void* multi_ = nullptr;
  double waitLimit_ = 0.0;
  std::vector<std::shared_ptr<HttpTransfer>> transfers_;  // in the order they started
};

}  // namespace rp
