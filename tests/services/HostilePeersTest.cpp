#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/HttpRemoteConfig.h"
#include "engine/http/HttpSystem.h"
#include "engine/log/Debug.h"
#include "engine/render/ImageFile.h"
#include "services/ads/AdsAvailability.h"
#include "services/settings/GetIds.h"
#include "services/settings/LiveAddresses.h"
#include "services/settings/Locating.h"
#include "services/settings/NewRemote.h"
#include "services/settings/UpdatePopupBase.h"
#include "tests/services/ads/AdsFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SelfSignedCertificate.h"
#include "tests/support/TestWorld.h"

// Every reader of the network meets servers on 127.0.0.1 that misbehave in each way a real one can. Each
// ends in the reader's defaults within its time limit, with one warning per request that failed, and
// nothing is opened but the test server's own http and https addresses. The readers' limits are real
// time inside libcurl; here every one is cut to kWaitLimit so that the servers that never finish end
// quickly.

namespace rp {
namespace {

using Json = nlohmann::json;
using SA = SupportedAdvertisers;

constexpr double kWaitLimit = 1.0;
// Room on top of the limits for a loaded machine and the sanitizers.
constexpr double kSlack = 4.0;

// A listening socket on 127.0.0.1 that only counts who knocks: the addresses of other schemes point here.
class Tripwire {
 public:
  Tripwire() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd_, reinterpret_cast<sockaddr*>(&address), size);
    listen(fd_, 8);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~Tripwire() { close(fd_); }
  Tripwire(const Tripwire&) = delete;
  Tripwire& operator=(const Tripwire&) = delete;

  int port() const { return port_; }
  int knocks() {
    for (int client; (client = accept(fd_, nullptr, nullptr)) >= 0;) {
      close(client);
      ++knocks_;
    }
    return knocks_;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  int knocks_ = 0;
};

enum class Peer {
  Huge,            // announces 100 MB
  Endless,         // streams without end
  Slow,            // one byte at a time, never done
  Silent,          // never answers
  Cut,             // closes the connection half-way through a good reply
  Html,            // a web page instead of the document
  Binary,          // bytes of no text at all
  WrongShape,      // JSON, but an array
  ErrorPage,       // 503 with a web page
  ToFile,          // redirects to a file holding a good reply
  ToFtp,           // redirects to ftp: at the tripwire
  ToGopher,        // redirects to gopher: at the tripwire
  ToData,          // redirects to a data: address
  BadCertificate,  // https with a certificate no one vouches for, serving good replies
};

struct PeerCase {
  Peer peer;
  const char* name;
  // The reply came whole with a 2xx status, so a reader does not try again.
  bool replyArrives;
};

const PeerCase kPeers[] = {
    {Peer::Huge, "huge", false},
    {Peer::Endless, "endless", false},
    {Peer::Slow, "slow", false},
    {Peer::Silent, "silent", false},
    {Peer::Cut, "cut", false},
    {Peer::Html, "html", true},
    {Peer::Binary, "binary", true},
    {Peer::WrongShape, "wrong-shape", true},
    {Peer::ErrorPage, "error-page", false},
    {Peer::ToFile, "to-file", false},
    {Peer::ToFtp, "to-ftp", false},
    {Peer::ToGopher, "to-gopher", false},
    {Peer::ToData, "to-data", false},
    {Peer::BadCertificate, "bad-certificate", false},
};

const PeerCase* PeerNamed(const std::string& name) {
  for (const PeerCase& c : kPeers)
    if (name == c.name) return &c;
  return nullptr;
}

std::string PngBytes() {
  test::TempDir dir;
  ImageRGBA image;
  image.width = 2;
  image.height = 1;
  image.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
  ImageFile::WritePng(image, dir.path() / "p.png");
  std::ifstream file(dir.path() / "p.png", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// What a well-behaved server answers for each thing a reader asks for: a reader that took any of it
// would leave its defaults.
std::string GoodReply(const std::string& target) {
  if (target == "settings.json") return R"({"Castle_Health": 77, "Game_Version": "99.0"})";
  if (target == "share.png" || target == "promo.png") return PngBytes();
  if (target == "json/") return R"({"country": "Trapland"})";
  if (target == "order.json")
    return R"({"rewardedMediation": 0, "advertisers": [{"advertiser": 9, "rewardedSettings": {"orderAndroid": 1}},
                 {"advertiser": 0, "rewardedSettings": {"orderAndroid": 3}}]})";
  if (target == "v1/auth/anonymous") return R"({"playerId": "p1", "idToken": "t1"})";
  if (target == "v1/config/fetch")
    return Json{{"environmentId", NewRemote::Enviournment_Development},
                {"values", {{"Json", R"({"AdsTimer": 9})"}}}}
        .dump();
  return "{}";
}

std::string FileNameOf(std::string target) {
  for (char& c : target)
    if (c == '/') c = '_';
  return target;
}

// Records what the settings download asks of the update popup.
class RecordingUpdatePopup : public UpdatePopupBase {
 public:
  int calls = 0;
  void Awake() override { Instance = this; }
  void ShowWindow(bool) override { ++calls; }
  void CheckForUpdates() override { ++calls; }
  void CheckForCompulsoryUpdates() override { ++calls; }
};

class HostilePeersTest;

// One reader of the network: how it is started against a peer, when it is done, and its defaults.
struct Reader {
  const char* name;
  // Requests made one after the other for one hostile reply (a retry, a sign-in before a fetch).
  int chained;
  // Warnings it logs for one hostile reply.
  std::function<int(const PeerCase&)> warnings;
  std::function<void(HostilePeersTest&, const PeerCase&)> start;
  std::function<bool(HostilePeersTest&)> finished;
  std::function<void(HostilePeersTest&)> expectDefaults;
};

void PrintTo(const Reader& reader, std::ostream* out) {
  *out << reader.name;
}

class HostilePeersTest : public ::testing::TestWithParam<Reader> {
 protected:
  HostilePeersTest()
      : certificate_(trap_.path()),
        tls_{certificate_.certificate, certificate_.key},
        http_([this](httplib::Server& s) { routes(s); }),
        https_([this](httplib::Server& s) { routes(s); }, &tls_) {
    for (const char* target : {"settings.json", "share.png", "promo.png", "json/", "order.json",
                               "v1/auth/anonymous", "v1/config/fetch"})
      std::ofstream(trap_.path() / FileNameOf(target), std::ios::binary) << GoodReply(target);
  }

 public:
  // Where `peer` answers for `target`.
  std::string peerUrl(const PeerCase& peer, const std::string& target, const std::string& folder = "") const {
    if (peer.peer == Peer::BadCertificate) return https_.url("/" + folder + "good/" + target);
    return http_.url("/" + folder + peer.name + "/" + target);
  }
  // A settings document whose pictures come from `peer`.
  std::string pictureDocumentUrl(const PeerCase& peer) const {
    return http_.url(std::string("/doc/") + peer.name + "/settings.json");
  }

  std::unique_ptr<test::TestWorld> world;
  GetIds* ids = nullptr;
  RecordingUpdatePopup* popup = nullptr;
  Locating* locating = nullptr;
  Advertisements* ads = nullptr;
  NewRemote* remote = nullptr;

  void startSettings(const std::string& url) {
    popup = GameObject::Create("popup")->AddComponent<RecordingUpdatePopup>();
    GameObject* object = GameObject::Create("GetIds");
    object->SetActive(false);
    ids = object->AddComponent<GetIds>();
    ids->jsonURL = url;
    object->SetActive(true);
  }
  void startLocating(const std::string& baseUrl) {
    LiveAddresses& addresses = world->engine().system<LiveAddresses>();
    addresses.countryUrl = baseUrl;
    addresses.countryKey = "k3y42";
    locating = GameObject::Create("Locating")->AddComponent<Locating>();
  }
  void startAds(const std::string& mediationUrl) {
    AdSettings settings = test::SettingsFor({{SA::Admob, 1, 0}, {SA::IronSource, 2, 0}});
    settings.externalFileUrl = mediationUrl;
    auto manager = std::make_unique<Advertisements>(
        [settings] { return settings; },
        [](Advertisements& m, const AdvertiserSettings&) -> std::unique_ptr<ICustomAds> {
          return std::make_unique<test::ScriptedAds>(m);
        });
    manager->setConfig(test::AllSwitchesOn());
    ads = manager.get();
    world->engine().system<Ads>().setManager(std::move(manager));
    ads->Initialize();
  }
  void startRemote(const std::string& baseUrl) {
    world->engine().system<Ads>().setManager(std::make_unique<NoAdNetworks>());
    world->engine().system<Device>().pinNetwork(true);
    GameObject* object = GameObject::Create("NewRemote");
    object->SetActive(false);
    remote = object->AddComponent<NewRemote>();
    remote->jsnData.AdsTimer = 5;
    remote->service = std::make_shared<HttpRemoteConfig>(
        world->engine().store(),
        HttpRemoteConfigOptions{.baseUrl = baseUrl, .cacheFile = {}, .defaults = {}});
    object->SetActive(true);
  }
  bool networkIdle() { return world->engine().system<HttpSystem>().activeRequests() == 0; }

  int trapKnocks() { return tripwire_.knocks(); }

 private:
  void routes(httplib::Server& s) {
    const auto handler = [this](const httplib::Request& q, httplib::Response& r) {
      const std::string folder = q.matches[1];
      const PeerCase* peer = PeerNamed(q.matches[2]);
      const std::string target = q.matches[3];
      // Behind "signed/" the sign-in is well served, so that the fetch after it meets the peer.
      if (q.matches[2] == "good" || (folder == "signed/" && target == "v1/auth/anonymous")) {
        r.set_content(GoodReply(target), "application/json");
      } else if (q.matches[2] == "doc") {
        // The settings document is fine; its pictures come from the peer named by the folder.
        const PeerCase& pictures = *PeerNamed(target.substr(0, target.find('/')));
        r.set_content(Json{{"ShareButton", {{"imageURL", peerUrl(pictures, "share.png")}}},
                           {"InGame_Promotion",
                            {{"active", true},
                             {"Title", {"t"}},
                             {"ImageURL", {peerUrl(pictures, "promo.png")}},
                             {"OpenURL", {"https://127.0.0.1/"}}}}}
                          .dump(),
                      "application/json");
      } else if (peer != nullptr) {
        misbehave(peer->peer, target, r);
      } else {
        r.status = 404;
      }
    };
    s.Get(R"(/(signed/)?(doc|good|[a-z-]+)/(.+))", handler);
    s.Post(R"(/(signed/)?(doc|good|[a-z-]+)/(.+))", handler);
  }

  void misbehave(Peer peer, const std::string& target, httplib::Response& r) {
    switch (peer) {
      case Peer::Huge:
        r.set_content_provider(100u << 20, "application/json",
                               [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 const std::string chunk(64 * 1024, ' ');
                                 return sink.write(chunk.data(), chunk.size());
                               });
        return;
      case Peer::Endless:
        r.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink& sink) {
          const std::string chunk(64 * 1024, '[');
          return sink.write(chunk.data(), chunk.size());
        });
        return;
      case Peer::Slow:
        // The server's thread waits between bytes; the test itself never does.
        r.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink& sink) {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          return sink.write("{", 1);
        });
        return;
      case Peer::Silent:
        http_.holdUntilStopped();
        return;
      case Peer::Cut: {
        const std::string body = GoodReply(target);
        r.set_content_provider(body.size() * 2, "application/json",
                               [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset > 0) return false;  // the connection drops here
                                 return sink.write(body.data(), body.size());
                               });
        return;
      }
      case Peer::Html:
        r.set_content("<!DOCTYPE html><html><body><h1>Welcome to the portal</h1></body></html>", "text/html");
        return;
      case Peer::Binary: {
        std::string bytes(4096, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37 % 256);
        r.set_content(bytes, "application/octet-stream");
        return;
      }
      case Peer::WrongShape:
        r.set_content(R"([{"Castle_Health": 77, "country": "Trapland", "idToken": "t"}, 2, "three"])",
                      "application/json");
        return;
      case Peer::ErrorPage:
        r.status = 503;
        r.set_content("<html><body>Service Unavailable</body></html>", "text/html");
        return;
      case Peer::ToFile:
        r.set_redirect("file://" + (trap_.path() / FileNameOf(target)).string());
        return;
      case Peer::ToFtp:
        r.set_redirect("ftp://127.0.0.1:" + std::to_string(tripwire_.port()) + "/" + FileNameOf(target));
        return;
      case Peer::ToGopher:
        r.set_redirect("gopher://127.0.0.1:" + std::to_string(tripwire_.port()) + "/1");
        return;
      case Peer::ToData:
        r.set_redirect("data:application/json;base64,eyJDYXN0bGVfSGVhbHRoIjogNzd9");
        return;
      case Peer::BadCertificate:
        r.set_content(GoodReply(target), "application/json");
        return;
    }
  }

  test::TempDir trap_;
  test::SelfSignedCertificate certificate_;
  test::TlsFiles tls_;
  Tripwire tripwire_;
  test::LoopbackServer http_;
  test::LoopbackServer https_;
};

TEST_P(HostilePeersTest, EveryMisbehaviourEndsInTheDefaultsWithinTheTimeLimitAndOneWarningPerFailure) {
  const Reader& reader = GetParam();
  for (const PeerCase& peer : kPeers) {
    SCOPED_TRACE(peer.name);
    world = std::make_unique<test::TestWorld>();
    world->engine().system<HttpSystem>().limitWaits(kWaitLimit);
    std::vector<std::string> warnings;
    const int listener = Debug::AddListener([&](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) warnings.push_back(line);
    });
    const auto started = std::chrono::steady_clock::now();
    reader.start(*this, peer);
    world->frames(1);
    const bool ended = world->framesUntil([&] { return reader.finished(*this) && networkIdle(); }, 60.0);
    world->frames(2);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Debug::RemoveListener(listener);

    EXPECT_TRUE(ended);
    EXPECT_LT(took, reader.chained * kWaitLimit + kSlack);
    reader.expectDefaults(*this);
    EXPECT_EQ(static_cast<int>(warnings.size()), reader.warnings(peer)) << ::testing::PrintToString(warnings);
    EXPECT_EQ(trapKnocks(), 0) << "an address of another scheme was opened";
    world.reset();
  }
}

int One(const PeerCase&) {
  return 1;
}

bool Always(HostilePeersTest&) {
  return true;
}

void ExpectNoConfigurationApplied(HostilePeersTest& t) {
  EXPECT_EQ(t.remote->jsnData.AdsTimer, 5);
  EXPECT_NE(t.remote->dailyTimerData.allTimerButtons[0].hours, 9);
  EXPECT_TRUE(t.remote->adsStarted()) << "the ads start on the configuration as it stands";
}

const Reader kReaders[] = {
    {"RemoteSettings", 2,
     // A failed download is tried once more, and each attempt says why.
     [](const PeerCase& p) { return p.replyArrives ? 1 : 2; },
     [](HostilePeersTest& t, const PeerCase& p) { t.startSettings(t.peerUrl(p, "settings.json")); },
     [](HostilePeersTest& t) { return !t.ids->downloading(); },
     [](HostilePeersTest& t) {
       EXPECT_EQ(t.ids->Castle_Health, 20);
       EXPECT_EQ(t.ids->Start_Gold, 2000);
       EXPECT_EQ(t.ids->Game_Version, "");
       EXPECT_EQ(t.popup->calls, 0) << "no update check on a document that never came";
     }},
    {"SettingsPictures", 2, [](const PeerCase&) { return 2; },
     [](HostilePeersTest& t, const PeerCase& p) { t.startSettings(t.pictureDocumentUrl(p)); },
     [](HostilePeersTest& t) { return t.ids->isDownloaded; },
     [](HostilePeersTest& t) {
       EXPECT_EQ(t.ids->shareImageTex, nullptr);
       EXPECT_EQ(t.ids->appPromoOpenImage, nullptr);
     }},
    {"CountryLookup", 1, One,
     // The lookup asks for "json/" under the address it is given.
     [](HostilePeersTest& t, const PeerCase& p) { t.startLocating(t.peerUrl(p, "")); }, Always,
     [](HostilePeersTest& t) { EXPECT_EQ(t.locating->res.country, ""); }},
    {"MediationFile", 1, One,
     [](HostilePeersTest& t, const PeerCase& p) { t.startAds(t.peerUrl(p, "order.json")); }, Always,
     [](HostilePeersTest& t) {
       EXPECT_EQ(t.ads->rewardedAdvertisers(), (std::vector<SA>{SA::Admob, SA::IronSource}));
     }},
    {"RemoteConfigSignIn", 1, One,
     [](HostilePeersTest& t, const PeerCase& p) { t.startRemote(t.peerUrl(p, "")); },
     [](HostilePeersTest& t) { return t.remote->adsStarted(); }, ExpectNoConfigurationApplied},
    {"RemoteConfigFetch", 2, One,
     [](HostilePeersTest& t, const PeerCase& p) { t.startRemote(t.peerUrl(p, "", "signed/")); },
     [](HostilePeersTest& t) { return t.remote->adsStarted(); }, ExpectNoConfigurationApplied},
};

INSTANTIATE_TEST_SUITE_P(Readers, HostilePeersTest, ::testing::ValuesIn(kReaders),
                         [](const ::testing::TestParamInfo<Reader>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace rp
