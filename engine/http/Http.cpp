/*
 * Forwards each call to the HttpSystem of the current engine, looked up anew every time, so
 * Engine::Current() must be usable whenever a request is made.
 */
#include "engine/http/Http.h"

#include "engine/core/Engine.h"
#include "engine/http/HttpSystem.h"

namespace rp {

HttpRequest Http::Get(const std::string& url, const HttpOptions& options) {
  return Engine::Current().system<HttpSystem>().get(url, options);
}

HttpRequest Http::GetPicture(const std::string& url, const HttpOptions& options) {
  return Engine::Current().system<HttpSystem>().getPicture(url, options);
}

HttpRequest Http::PostJson(const std::string& url, std::string body, const HttpOptions& options) {
  return Engine::Current().system<HttpSystem>().postJson(url, std::move(body), options);
}

}  // namespace rp
