#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <string>

#include <curl/curl.h>

#include "engine/http/HttpOptions.h"
#include "engine/http/HttpResponse.h"

namespace rp {

class HttpSystem;

// One request in flight, shared by its handle and the HTTP system. Main thread only.
struct HttpTransfer {
  enum class Kind { Text, Picture };

  Kind kind = Kind::Text;
  std::string url;
  HttpOptions options;
  HttpResponse response;
  bool done = false;
  std::function<void(const HttpResponse&)> onDone;
  // Null once the request is over or the engine has shut down.
  HttpSystem* system = nullptr;

  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string postBody;
  bool isPost = false;
  bool overCap = false;
  std::chrono::steady_clock::time_point lastActivity;
  std::array<char, CURL_ERROR_SIZE> curlError{};
};

}  // namespace rp
