/*
 * Implements a move-only handle over a transfer shared with HttpSystem: the system fills in the
 * response and sets done, and the handle reads both.
 */
#include "engine/http/HttpRequest.h"

#include "engine/http/HttpSystem.h"
#include "engine/http/HttpTransfer.h"

namespace rp {

HttpRequest::HttpRequest(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    // The request held so far is cancelled before the new one takes its place.
    release();
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

HttpRequest::~HttpRequest() {
  release();
}

void HttpRequest::release() {
  if (!transfer_) return;
  cancel();
  // A handle that is gone hears nothing, even when its request finished in the same poll.
  transfer_->onDone = nullptr;
  transfer_.reset();
}

bool HttpRequest::done() const {
  return !transfer_ || transfer_->done;
}

const HttpResponse& HttpRequest::response() const {
  static const HttpResponse none{HttpResult::Cancelled, 0, {}, "no request", {}};
  return transfer_ ? transfer_->response : none;
}

void HttpRequest::cancel() {
  // The system pointer is null once a transfer is detached, so a handle that outlives the system
  // does not call into it.
  if (transfer_ && !transfer_->done && transfer_->system != nullptr) transfer_->system->cancel(*transfer_);
}

void HttpRequest::onDone(std::function<void(const HttpResponse&)> callback) {
  if (transfer_) transfer_->onDone = std::move(callback);
}

void HttpRequest::await_suspend(Routine::Handle routine) const {
  // The condition holds its own reference to the transfer. It is not null here, since
  // await_ready() lets an empty handle through without suspending.
  routine.promise().wait = {RoutineWait::Kind::Until, 0.0, [transfer = transfer_] { return transfer->done; }};
}

}  // namespace rp
