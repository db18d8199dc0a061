#pragma once

#include <memory>
#include <string>

#include "engine/render/Display.h"

namespace rp {

enum class HttpResult {
  Success,       // a 2xx reply, or a file read
  NetworkError,  // nothing usable came back: refused address, no connection, time-out, over the cap
  HttpError,     // the server answered with another status
  BadPicture,    // the reply came but is no picture that can be shown
  Cancelled,     // dropped before it finished (its owner or the engine went away)
};

// What a request ended with. Failures are not logged by the HTTP layer (apart from refused addresses):
// the reader logs one line with `error`.
struct HttpResponse {
  HttpResult result = HttpResult::Cancelled;
  long status = 0;  // the HTTP status; 0 for a file read or when no reply came
  std::string body;
  std::string error;                         // why it failed; empty on success
  std::shared_ptr<const ImageRGBA> picture;  // picture requests that succeeded

  bool ok() const { return result == HttpResult::Success; }
};

}  // namespace rp
