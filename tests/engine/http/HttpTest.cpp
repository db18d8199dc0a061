/*
 * Sends real requests to a loopback server and checks what a finished request holds: result,
 * status, body, picture and error text. Requests make progress as engine frames run, so tests
 * start one and then step frames until it is done, mostly through finish(). The later tests cover
 * lifetime: a request awaited by a routine, and requests whose owner, handle or engine goes away
 * before the answer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/http/Http.h"
#include "engine/http/HttpSystem.h"
#include "engine/render/ImageFile.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SelfSignedCertificate.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// A 2x1 PNG: one red pixel, one half-transparent blue one.
std::string TwoPixelPng() {
  // The encoder writes to a file, so the bytes take a detour over a temporary folder. They are in
  // the returned string before the folder is removed.
  test::TempDir dir;
  ImageRGBA image;
  image.width = 2;
  image.height = 1;
  image.pixels = {255, 0, 0, 255, 0, 0, 255, 128};
  ImageFile::WritePng(image, dir.path() / "two.png");
  std::ifstream file(dir.path() / "two.png", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Takes the pointer by reference because routes are registered while the server is still being
// constructed. The caller fills it in afterwards, and /silent reads it when a request arrives.
void Routes(httplib::Server& s, test::LoopbackServer*& self) {
  s.Get("/text", [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
  s.Get("/picture.png",
        [](const httplib::Request&, httplib::Response& r) { r.set_content(TwoPixelPng(), "image/png"); });
  s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
    r.set_content(std::string(4096, 'x'), "text/plain");
  });
  // No length announced: the cap must hold while the body streams in.
  s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& r) {
    // Sends 4 x 1024 = 4096 bytes, as many as /big, but in chunks without a Content-Length.
    r.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
      const std::string chunk(1024, 'y');
      for (int i = 0; i < 4; ++i) sink.write(chunk.data(), chunk.size());
      sink.done();
      return true;
    });
  });
  s.Get("/silent", [&self](const httplib::Request&, httplib::Response& r) {
    // Blocks the handler until the server stops, so the client gets no reply while a test runs.
    self->holdUntilStopped();
    r.set_content("too late", "text/plain");
  });
  s.Get("/to-text", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/text"); });
  s.Get("/to-file",
        [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/hostname"); });
  s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
  s.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
    r.set_content(q.get_header_value("Content-Type") + " " + q.body, "text/plain");
  });
}

class HttpTest : public ::testing::Test {
 protected:
  HttpTest() : server_([this](httplib::Server& s) { Routes(s, self_); }) { self_ = &server_; }

  std::string url(const std::string& path) const { return server_.url(path); }
  // Steps frames until the request is done and returns a copy of its response, which stays valid
  // after the handle is gone.
  HttpResponse finish(HttpRequest& request) {
    EXPECT_TRUE(world_.framesUntil([&] { return request.done(); }));
    return request.response();
  }
  HttpSystem& http() { return world_.engine().system<HttpSystem>(); }

  test::LoopbackServer* self_ = nullptr;
  // Declared before the world, so the engine and its open requests are gone before the server
  // stops.
  test::LoopbackServer server_;
  test::TestWorld world_;
};

TEST_F(HttpTest, TextGetEndsInItsBodyAndCallsItsHandlerOnce) {
  HttpRequest request = Http::Get(url("/text"));
  int calls = 0;
  std::string heard;
  request.onDone([&](const HttpResponse& r) {
    ++calls;
    heard = r.body;
  });
  const HttpResponse reply = finish(request);
  // Extra frames, in which a second call of the handler would show up in the count.
  world_.frames(3);
  EXPECT_EQ(reply.result, HttpResult::Success);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "hello");
  EXPECT_EQ(reply.error, "");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(heard, "hello");
  EXPECT_EQ(http().activeRequests(), 0u);
}

TEST_F(HttpTest, PictureGetDecodesToRgba) {
  HttpRequest request = Http::GetPicture(url("/picture.png"));
  const HttpResponse reply = finish(request);
  ASSERT_EQ(reply.result, HttpResult::Success);
  ASSERT_TRUE(reply.picture);
  EXPECT_EQ(reply.picture->width, 2);
  EXPECT_EQ(reply.picture->height, 1);
  // The blue stays at 255 next to an alpha of 128, so colours are not multiplied by alpha on the
  // way.
  EXPECT_EQ(reply.picture->pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
}

TEST_F(HttpTest, PicturesThatCannotBeShownAreBadPictures) {
  struct Case {
    const char* path;
    std::size_t maxPixels;
    const char* error;
  };
  // "hello" arrives with status 200 but does not decode, under a cap far too high to matter. The
  // real picture has 2 x 1 = 2 pixels, one over its cap of 1.
  const Case cases[] = {{"/text", 1000, "not a picture"}, {"/picture.png", 1, "over the pixel cap"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    HttpOptions options;
    options.maxPicturePixels = c.maxPixels;
    HttpRequest request = Http::GetPicture(url(c.path), options);
    const HttpResponse reply = finish(request);
    EXPECT_EQ(reply.result, HttpResult::BadPicture);
    EXPECT_FALSE(reply.picture);
    EXPECT_NE(reply.error.find(c.error), std::string::npos) << reply.error;
  }
}

TEST_F(HttpTest, AMissingPageIsAnHttpError) {
  HttpRequest request = Http::Get(url("/nothing-here"));
  const HttpResponse reply = finish(request);
  // A status did arrive, which sets this apart from a NetworkError.
  EXPECT_EQ(reply.result, HttpResult::HttpError);
  EXPECT_EQ(reply.status, 404);
  EXPECT_EQ(reply.error, "HTTP status 404");
}

TEST_F(HttpTest, AServerThatNeverAnswersRunsIntoTheTimeLimits) {
  struct Case {
    const char* name;
    double total;
    double stall;
  };
  // The second case allows 30 seconds in total, so finishing within the 5 seconds checked below
  // shows that the stall limit ended it.
  const Case cases[] = {{"total", 0.3, 0.0}, {"stall", 30.0, 0.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpOptions options;
    options.timeoutSeconds = c.total;
    options.stallSeconds = c.stall;
    const auto started = std::chrono::steady_clock::now();
    HttpRequest request = Http::Get(url("/silent"), options);
    const HttpResponse reply = finish(request);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(reply.result, HttpResult::NetworkError);
    EXPECT_EQ(reply.body, "");
    EXPECT_FALSE(reply.error.empty());
    EXPECT_LT(took, 5.0);
  }
}

TEST_F(HttpTest, RepliesOverTheSizeCapAreAborted) {
  // The first path announces its 4096 bytes up front and the second does not. Both end the same
  // way, and what had already arrived is not handed out.
  for (const char* path : {"/big", "/big-chunked"}) {
    SCOPED_TRACE(path);
    HttpOptions options;
    options.maxBytes = 1000;
    HttpRequest request = Http::Get(url(path), options);
    const HttpResponse reply = finish(request);
    EXPECT_EQ(reply.result, HttpResult::NetworkError);
    EXPECT_EQ(reply.body, "");
    EXPECT_EQ(reply.error, "reply over the cap of 1000 bytes");
  }
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToHttpAndOnlySoFar) {
  struct Case {
    const char* path;
    HttpResult result;
  };
  // /loop redirects to itself without end, so the case finishes at all just because the number of
  // redirects is limited.
  const Case cases[] = {{"/to-text", HttpResult::Success},
                        {"/to-file", HttpResult::NetworkError},
                        {"/loop", HttpResult::NetworkError}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    HttpOptions options;
    options.allowFile = true;  // even then a server may not send us to the disk
    HttpRequest request = Http::Get(url(c.path), options);
    const HttpResponse reply = finish(request);
    EXPECT_EQ(reply.result, c.result) << reply.error;
    EXPECT_EQ(reply.body, c.result == HttpResult::Success ? "hello" : "");
  }
}

TEST_F(HttpTest, OtherSchemesAreRefusedWithALogLine) {
  // The file address is refused here because allowFile is left at its default. The last two have
  // no scheme at all.
  const char* urls[] = {"ftp://127.0.0.1/x",
                        "gopher://127.0.0.1/",
                        "dict://127.0.0.1/",
                        "file:///etc/hostname",
                        "javascript:alert(1)",
                        "127.0.0.1/text",
                        ""};
  for (const char* address : urls) {
    SCOPED_TRACE(address);
    // A new capture for each address, so the count of one belongs to this request alone.
    test::LogCapture log;
    HttpRequest request = Http::Get(address);
    EXPECT_FALSE(request.done());  // finished on the next poll, as any other request
    const HttpResponse reply = finish(request);
    EXPECT_EQ(reply.result, HttpResult::NetworkError);
    EXPECT_EQ(log.count("HTTP: address refused"), 1);
  }
}

TEST_F(HttpTest, FileAddressesAreReadWhenAllowedWithTheSameCap) {
  const auto file = world_.dataDir() / "mediation.json";
  std::ofstream(file) << R"({"order": 1})";
  HttpOptions options;
  options.allowFile = true;

  HttpRequest read = Http::Get("file://" + file.string(), options);
  const HttpResponse reply = finish(read);
  EXPECT_EQ(reply.result, HttpResult::Success);
  // No HTTP exchange took place, so there is no status, and success has to be read from the
  // result.
  EXPECT_EQ(reply.status, 0);
  EXPECT_EQ(reply.body, R"({"order": 1})");

  HttpRequest missing = Http::Get("file://" + (world_.dataDir() / "none.json").string(), options);
  EXPECT_EQ(finish(missing).result, HttpResult::NetworkError);

  // The file holds 12 bytes, so a cap of 5 stops it just as it would stop a reply from a server.
  options.maxBytes = 5;
  HttpRequest capped = Http::Get("file://" + file.string(), options);
  EXPECT_EQ(finish(capped).error, "reply over the cap of 5 bytes");
}

TEST_F(HttpTest, PostSendsAJsonBody) {
  HttpRequest request = Http::PostJson(url("/echo"), R"({"event":"start"})");
  const HttpResponse reply = finish(request);
  EXPECT_EQ(reply.result, HttpResult::Success);
  // The echo route answers with the content type, a space and the body, so one comparison checks
  // both.
  EXPECT_EQ(reply.body, R"(application/json {"event":"start"})");
}

// Awaits one request and notes what came back.
class Fetcher : public Behaviour {
 public:
  std::string url;
  // Outside the object, so that it can be read after the object is gone.
  bool* resumed = nullptr;
  HttpResponse reply;

  Routine Fetch() {
    // The routine is suspended here until the request is done. The reply is stored before the flag
    // is set, so whoever sees the flag can read the reply.
    reply = co_await Http::Get(url);
    *resumed = true;
  }
};

TEST_F(HttpTest, ARoutineAwaitsItsRequest) {
  auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  bool resumed = false;
  fetcher->url = url("/text");
  fetcher->resumed = &resumed;
  fetcher->StartCoroutine(fetcher->Fetch());
  ASSERT_TRUE(world_.framesUntil([&] { return resumed; }));
  EXPECT_EQ(fetcher->reply.body, "hello");
}

TEST_F(HttpTest, ADestroyedOwnerTakesItsRequestAlong) {
  auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  bool resumed = false;
  fetcher->url = url("/silent");
  fetcher->resumed = &resumed;
  fetcher->StartCoroutine(fetcher->Fetch());
  // Gives the routine time to start its request, which /silent then keeps open.
  world_.frames(2);
  ASSERT_EQ(http().activeRequests(), 1u);
  // The routine runs on the fetcher, so destroying the object ends the routine and with it the
  // request it was waiting for.
  Object::Destroy(fetcher->gameObject());
  world_.frames(2);
  EXPECT_EQ(http().activeRequests(), 0u);
  EXPECT_FALSE(resumed);
}

TEST_F(HttpTest, ADroppedHandleCancelsAndIsNeverCalledBack) {
  int calls = 0;
  {
    // The handle goes out of scope before a single frame has run.
    HttpRequest request = Http::Get(url("/text"));
    request.onDone([&](const HttpResponse&) { ++calls; });
  }
  // A second request to the same route runs to its end, which gives the dropped one ample time to
  // call back if it still could.
  HttpRequest other = Http::Get(url("/text"));
  finish(other);
  world_.frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(http().activeRequests(), 0u);
}

TEST(HttpsTest, AServerWhoseCertificateNoOneVouchesForIsRefused) {
  test::TestWorld world;
  // The certificate files are written into the world's data folder, so the world has to exist
  // first. It also outlives the server, which is declared after it.
  const test::SelfSignedCertificate certificate(world.dataDir());
  const test::TlsFiles tls{certificate.certificate, certificate.key};
  test::LoopbackServer server(
      [](httplib::Server& s) {
        s.Get("/text",
              [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
      },
      &tls);
  HttpRequest request = Http::Get(server.url("/text"));
  ASSERT_TRUE(world.framesUntil([&] { return request.done(); }));
  EXPECT_EQ(request.response().result, HttpResult::NetworkError);
  EXPECT_EQ(request.response().body, "");
  // The error has to mention the certificate; a failure to connect would be a NetworkError as
  // well.
  EXPECT_NE(request.response().error.find("certificate"), std::string::npos) << request.response().error;
}

TEST(HttpShutdownTest, AnEngineShutDownMidRequestLeavesHandlesCancelled) {
  HttpRequest* survivor = nullptr;
  {
    test::LoopbackServer* self = nullptr;
    test::LoopbackServer server([&](httplib::Server& s) { Routes(s, self); });
    self = &server;
    auto world = std::make_unique<test::TestWorld>();
    // Allocated by hand so that the handle can outlive the block, and with it the engine.
    survivor = new HttpRequest(Http::Get(server.url("/silent")));
    world->frames(2);
    // The engine goes while the server still holds the request open, so the request cannot have
    // finished by itself.
    world.reset();
  }
  EXPECT_TRUE(survivor->done());
  EXPECT_EQ(survivor->response().result, HttpResult::Cancelled);
  delete survivor;  // after the engine: must not reach back into it
}

}  // namespace
}  // namespace rp
