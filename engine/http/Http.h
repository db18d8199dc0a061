#pragma once

#include <string>

#include "engine/http/HttpOptions.h"
#include "engine/http/HttpRequest.h"

namespace rp {

// Requests on the running engine's HTTP system. Keep the returned handle: dropping it cancels the request.
//   HttpResponse reply = co_await Http::Get(url);
//   _request = Http::Get(url); _request.onDone([](const HttpResponse& r) { ... });
class Http {
 public:
  static HttpRequest Get(const std::string& url, const HttpOptions& options = {});
  // The reply decoded into RGBA pixels (PNG, JPEG and the other kinds stb_image reads).
  static HttpRequest GetPicture(const std::string& url, const HttpOptions& options = {});
  static HttpRequest PostJson(const std::string& url, std::string body, const HttpOptions& options = {});
};

}  // namespace rp
