/*
 * Runs all requests on one curl multi handle. start() queues a transfer and poll() advances them,
 * records results and then calls the handlers. A transfer that is queued without an easy handle
 * was refused, and the next poll finishes it. Every ending goes through detach(), which frees the
 * curl state and sets done. curl keeps raw pointers into the HttpTransfer, so transfers_ must hold
 * a reference until it is detached.
 */
#include "engine/http/HttpSystem.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

#include <curl/curl.h>
#include <stb_image.h>

#include "engine/http/HttpTransfer.h"
#include "engine/log/Debug.h"

namespace rp {

namespace {

CURLM* Multi(void* multi) {
  return static_cast<CURLM*>(multi);
}

// Keeps the millisecond count well inside curl's long.
constexpr double kLongestTimeout = 24.0 * 3600.0;

void InitCurlOnce() {
  // The setup belongs to the process, not to one HttpSystem, so several systems share a single run
  // of it.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The scheme of an address in lower case, or empty when it has none.
std::string SchemeOf(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<HttpTransfer*>(user);
  const std::size_t bytes = size * count;
  transfer.lastActivity = std::chrono::steady_clock::now();
  // Tested before appending, so the body never exceeds the cap: with a cap of 10 and 8 bytes held,
  // a chunk of 2 fits and one of 3 aborts. The flag is needed because curl itself reports only a
  // write error.
  if (transfer.response.body.size() + bytes > transfer.options.maxBytes) {
    transfer.overCap = true;
    return 0;  // curl aborts the transfer
  }
  transfer.response.body.append(data, bytes);
  return bytes;
}

// Header lines count as activity, so they hold off the stall limit before any body arrives.
// Returning less than the full size would abort the transfer.
std::size_t OnHeader(char* /*data*/, std::size_t size, std::size_t count, void* user) {
  static_cast<HttpTransfer*>(user)->lastActivity = std::chrono::steady_clock::now();
  return size * count;
}

std::shared_ptr<const ImageRGBA> DecodePicture(const std::string& bytes, std::size_t maxPixels,
                                               std::string& error) {
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  // stb_image takes the length as an int.
  const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX));
  int width = 0, height = 0, channels = 0;
  // Reads only the header, so the pixel cap is applied before memory for the pixels is allocated.
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    error = "not a picture";
    return nullptr;
  }
  // Widened before multiplying, since 70000 x 70000 overflows an int. Under the default cap of
  // 16,777,216 pixels, 5000 x 4000 is refused.
  if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > maxPixels) {
    error = "picture of " + std::to_string(width) + "x" + std::to_string(height) + " is over the pixel cap";
    return nullptr;
  }
  // The final 4 asks for RGBA whatever the file holds, which is why the copy below counts four
  // bytes per pixel; channels still receives the file's own number.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (pixels == nullptr) {
    const char* reason = stbi_failure_reason();
    error = std::string("picture cannot be decoded (") + (reason ? reason : "unknown") + ")";
    return nullptr;
  }
  auto image = std::make_shared<ImageRGBA>();
  image->width = width;
  image->height = height;
  image->pixels.assign(pixels,
                       pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace

HttpSystem::HttpSystem(Engine& /*engine*/) {
  InitCurlOnce();
  multi_ = curl_multi_init();
}

HttpSystem::~HttpSystem() {
  // Handles that outlive the engine read as cancelled and no longer reach back here.
  const auto transfers = transfers_;
  // Walks a copy because cancel() erases from transfers_. The easy handles have to leave the multi
  // handle before it is cleaned up.
  for (const auto& transfer : transfers) cancel(*transfer);
  curl_multi_cleanup(Multi(multi_));
}

HttpRequest HttpSystem::get(const std::string& url, const HttpOptions& options) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->url = url;
  transfer->options = options;
  return start(std::move(transfer));
}

HttpRequest HttpSystem::getPicture(const std::string& url, const HttpOptions& options) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->kind = HttpTransfer::Kind::Picture;
  transfer->url = url;
  transfer->options = options;
  return start(std::move(transfer));
}

HttpRequest HttpSystem::postJson(const std::string& url, std::string body, const HttpOptions& options) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->url = url;
  transfer->options = options;
  // Added to the transfer's own copy of the options, so the caller's headers stay as they were.
  transfer->options.headers.push_back("Content-Type: application/json");
  transfer->postBody = std::move(body);
  transfer->isPost = true;
  return start(std::move(transfer));
}

HttpRequest HttpSystem::start(std::shared_ptr<HttpTransfer> transfer) {
  // A positive waitLimit_ only tightens: with 5, the default limits of 15 s and 8 s both become 5
  // s. A stall limit of 0 means none, so it takes the wait limit instead of going through min().
  if (waitLimit_ > 0.0) {
    HttpOptions& o = transfer->options;
    o.timeoutSeconds = std::min(o.timeoutSeconds, waitLimit_);
    o.stallSeconds = o.stallSeconds > 0.0 ? std::min(o.stallSeconds, waitLimit_) : waitLimit_;
  }
  transfer->system = this;
  transfer->lastActivity = std::chrono::steady_clock::now();
  // Listed before configure() runs, so that a refused transfer is there for completeRefused() to
  // find.
  transfers_.push_back(transfer);
  // A refused request still finishes on the next poll, as any other: callers see one path.
  if (configure(*transfer)) curl_multi_add_handle(Multi(multi_), transfer->easy);
  return HttpRequest(std::move(transfer));
}

bool HttpSystem::configure(HttpTransfer& transfer) {
  const std::string scheme = SchemeOf(transfer.url);
  const bool isFile = scheme == "file";
  if (scheme != "http" && scheme != "https" && !(isFile && transfer.options.allowFile && !transfer.isPost)) {
    refuse(transfer, "address refused (only http, https" +
                         std::string(transfer.options.allowFile ? " and file" : "") +
                         " are fetched): " + transfer.url);
    return false;
  }
  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    refuse(transfer, "no request could be made for " + transfer.url);
    return false;
  }
  transfer.easy = easy;
  const HttpOptions& o = transfer.options;
  curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
  // Lets poll() get from a finished easy handle back to its transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  // Keeps curl from using signals for its time-outs, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, isFile ? "file" : "http,https");
  // Set apart from the first address, so a redirect can never lead to a file, even when allowFile
  // is on.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, isFile || o.maxRedirects <= 0 ? 0L : 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(o.maxRedirects, 0)));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // 15.0 s becomes 15000 ms, and the longest allowed, 86,400,000 ms, fits a 32-bit long. Zero or a
  // negative value ends as 0, which curl takes as no limit.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(std::clamp(o.timeoutSeconds, 0.0, kLongestTimeout) * 1000.0));
  // Stops a reply whose announced length is already too large; OnBody() catches those that do not
  // announce one.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.curlError.data());
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ramparto");
  // curl does not copy this list, so it stays with the transfer until detach() frees it.
  for (const auto& line : o.headers) transfer.headers = curl_slist_append(transfer.headers, line.c_str());
  if (transfer.headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
  if (transfer.isPost) {
    // The explicit size lets the body contain NUL bytes. curl reads the data in place, so postBody
    // must not change while the transfer runs.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.postBody.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.postBody.data());
  }
  return true;
}

void HttpSystem::refuse(HttpTransfer& transfer, const std::string& why) {
  Debug::LogWarning("HTTP: " + why);
  // Only the response is set here. The missing easy handle with done still false is what marks the
  // transfer as refused.
  transfer.response = {HttpResult::NetworkError, 0, {}, why, {}};
}

void HttpSystem::poll() {
  int running = 0;
  if (!transfers_.empty()) curl_multi_perform(Multi(multi_), &running);
  int left = 0;
  // The result is passed by value because finishCurl() removes the easy handle, after which the
  // message is no longer valid.
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    HttpTransfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    if (transfer != nullptr) finishCurl(*transfer, message->data.result);
  }
  // Runs after the finished messages are handled, so a reply that completed in this poll is not
  // reported as stalled.
  finishStalled();
  completeRefused();
  // Handlers run last, once every result is in place: one may start or drop requests.
  std::vector<std::shared_ptr<HttpTransfer>> finished;
  std::erase_if(transfers_, [&](const std::shared_ptr<HttpTransfer>& t) {
    if (!t->done) return false;
    finished.push_back(t);
    return true;
  });
  // The finished list keeps each transfer alive through its handler. If a handler drops another
  // finished request, that one's onDone is cleared and its turn passes silently.
  for (const auto& transfer : finished) complete(transfer);
}

void HttpSystem::finishCurl(HttpTransfer& transfer, int code) {
  HttpResponse& r = transfer.response;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &r.status);
  const bool isFile = SchemeOf(transfer.url) == "file";
  // Checked first, because an abort by OnBody() also arrives as a curl error and would otherwise
  // get a less useful message.
  if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    r.result = HttpResult::NetworkError;
    r.error = "reply over the cap of " + std::to_string(transfer.options.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    r.result = HttpResult::NetworkError;
    // The buffer holds curl's detailed text when there is any; the general text for the code
    // stands in when it is empty.
    r.error = transfer.curlError[0] != '\0' ? transfer.curlError.data()
                                            : curl_easy_strerror(static_cast<CURLcode>(code));
  } else if (!isFile && (r.status < 200 || r.status >= 300)) {
    r.result = HttpResult::HttpError;
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.result = HttpResult::Success;
  }
  if (isFile) r.status = 0;
  // A cut-off body is no reply; an error status keeps its body, which may say why.
  if (r.result == HttpResult::NetworkError) r.body.clear();
  // Only a successful reply is decoded, so an error page keeps its HttpError result. A failed
  // decode leaves its reason in r.error.
  if (r.ok() && transfer.kind == HttpTransfer::Kind::Picture) {
    r.picture = DecodePicture(r.body, transfer.options.maxPicturePixels, r.error);
    if (!r.picture) r.result = HttpResult::BadPicture;
  }
  // Comes last, since the status query and the error text above need the transfer's curl state.
  detach(transfer);
}

void HttpSystem::finishStalled() {
  if (transfers_.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  for (const auto& transfer : transfers_) {
    const double stall = transfer->options.stallSeconds;
    // Skips finished and refused transfers and those without a stall limit.
    if (transfer->done || transfer->easy == nullptr || stall <= 0.0) continue;
    if (std::chrono::duration<double>(now - transfer->lastActivity).count() < stall) continue;
    // The whole response is replaced, so a partly received body is dropped.
    transfer->response = {
        HttpResult::NetworkError, 0, {}, "no reply for " + std::to_string(stall) + " s", {}};
    detach(*transfer);
  }
}

void HttpSystem::completeRefused() {
  for (const auto& transfer : transfers_) {
    if (!transfer->done && transfer->easy == nullptr) detach(*transfer);
  }
}

void HttpSystem::detach(HttpTransfer& transfer) {
  if (transfer.easy != nullptr) {
    // The order matters: the handle leaves the multi before it is freed, and the header list goes
    // only once no handle uses it.
    curl_multi_remove_handle(Multi(multi_), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }
  curl_slist_free_all(transfer.headers);
  transfer.headers = nullptr;
  transfer.done = true;
  transfer.system = nullptr;
}

void HttpSystem::complete(const std::shared_ptr<HttpTransfer>& transfer) {
  // Taken out first: the handler may drop the last handle of its own request.
  auto handler = std::move(transfer->onDone);
  transfer->onDone = nullptr;
  if (handler) handler(transfer->response);
}

void HttpSystem::cancel(HttpTransfer& transfer) {
  // A finished request keeps its response; cancelling it changes nothing.
  if (transfer.done) return;
  transfer.response = {HttpResult::Cancelled, 0, {}, "cancelled", {}};
  transfer.onDone = nullptr;
  detach(transfer);
  // This may drop the list's reference, so the caller must hold its own: the handle does, and so
  // does the copy in the destructor.
  std::erase_if(transfers_, [&](const std::shared_ptr<HttpTransfer>& t) { return t.get() == &transfer; });
}

void HttpSystem::waitForActivity(std::chrono::milliseconds limit) {
  const bool onNetwork =
      std::any_of(transfers_.begin(), transfers_.end(),
                  [](const std::shared_ptr<HttpTransfer>& t) { return t->easy != nullptr; });
  // Refused transfers have nothing to wait for, so the next poll can finish them without delay.
  if (!onNetwork) return;
  // Returns early on network activity; otherwise it sleeps for the full limit, even when curl has
  // no socket open yet.
  curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(limit.count()), nullptr);
}

}  // namespace rp
