#pragma once

#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/http/HttpResponse.h"

namespace rp {

struct HttpTransfer;

// The handle of one request. The request lives as long as its handle: destroying an unfinished one
// cancels it, so a routine that is stopped while it awaits (its object destroyed) takes its request
// along and never resumes. Awaitable from a routine:
//   HttpResponse reply = co_await Http::Get(url, options);
class [[nodiscard]] HttpRequest {
 public:
  HttpRequest() = default;
  explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer);
  HttpRequest(HttpRequest&& other) noexcept = default;
  HttpRequest& operator=(HttpRequest&& other) noexcept;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest();

  // True once the request has finished (or was cancelled, or there is none).
  bool done() const;
  const HttpResponse& response() const;
  void cancel();
  // Called once, on the main thread, when the request finishes while this handle lives.
  void onDone(std::function<void(const HttpResponse&)> callback);

  bool await_ready() const noexcept { return done(); }
  void await_suspend(Routine::Handle routine) const;
  HttpResponse await_resume() const { return response(); }

 private:
  void release();

  std::shared_ptr<HttpTransfer> transfer_;
};

}  // namespace rp
