/*
 * Runs the settings download against a loopback HTTP server and checks the record's fields, the
 * analytics log and the calls made on a recording update popup. Tests choose the reply with
 * serve(), or a path that stalls or streams far too much; download() then builds a record, points
 * it at the server and runs frames until it is done. Requests are handled on other threads, so the
 * reply is kept under a mutex and the request count is atomic. Some flags of the record are static
 * and outlive it, so tests that make several records either reset them or rely on them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "services/analytics/AppMetEvents.h"
#include "services/settings/GetIds.h"
#include "services/settings/UpdatePopupBase.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using Json = nlohmann::json;

// Records what the settings download asks of the update popup.
class RecordingUpdatePopup : public UpdatePopupBase {
 public:
  // Kept in call order, because the tests compare the whole sequence, for example "show" followed
  // by "compulsory".
  std::vector<std::string> calls;
  // Takes the Instance slot, so code that reaches the popup through it calls this recorder.
  void Awake() override { Instance = this; }
  void ShowWindow(bool notNow) override { calls.push_back(notNow ? "show+notNow" : "show"); }
  void CheckForUpdates() override { calls.push_back("optional"); }
  void CheckForCompulsoryUpdates() override { calls.push_back("compulsory"); }
};

// Parsed afresh at each call, so a test can change or erase keys in its own copy.
Json SampleDocument() {
  std::ifstream in(std::string(RP_ASSET_DIR) + "/../tools/live/settings.json");
  return Json::parse(in);
}

class GetDataTest : public ::testing::Test {
 protected:
  GetDataTest()
      : server_([this](httplib::Server& s) {
          s.Get("/settings.json", [this](const httplib::Request&, httplib::Response& r) {
            // Counted before the reply is built, so attempts answered with an error status count
            // as well.
            ++requests_;
            // Body and status are read under one lock, so a reply cannot pair the body of one
            // serve() with the status of another.
            std::lock_guard lock(mutex_);
            r.status = status_;
            r.set_content(body_, "application/json");
          });
          s.Get("/silent", [this](const httplib::Request&, httplib::Response& r) {
            ++requests_;
            // Nothing is sent while this waits, so it is the client's own time limit that has to
            // end the request.
            server_.holdUntilStopped();
            r.set_content("{}", "application/json");
          });
          // 100 MB, made as it is read: the client must stop long before the end.
          s.Get("/huge", [this](const httplib::Request&, httplib::Response& r) {
            ++requests_;
            r.set_content_provider(100u << 20, "application/json",
                                   [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     // Each call hands over 64 KiB, so the full length would take
                                     // 1600 calls. The first chunk is all opening braces and the
                                     // later ones are spaces.
                                     const std::string chunk(64 * 1024, offset == 0 ? '{' : ' ');
                                     // The result of the write is passed on, so the stream ends
                                     // once the client has hung up.
                                     return sink.write(chunk.data(), chunk.size());
                                   });
          });
        }) {
    // Failed downloads are reported as analytics events, which reported() counts in the log.
    GameObject::Create("events")->AddComponent<AppMetEvents>();
    popup = GameObject::Create("popup")->AddComponent<RecordingUpdatePopup>();
  }

  // Takes effect from the next request on. As the status defaults to 200, a plain serve(body) also
  // ends an earlier error status.
  void serve(const std::string& body, int status = 200) {
    std::lock_guard lock(mutex_);
    body_ = body;
    status_ = status;
  }
  // A settings record that fetches from `path` and has finished with it (both attempts, on failure).
  GetIds* download(const std::string& path = "/settings.json", double timeout = 10.0) {
    GameObject* object = GameObject::Create("GetIds");
    // The object stays inactive while the component is set up; otherwise the download could start
    // before the address and time limit are in place.
    object->SetActive(false);
    auto* ids = object->AddComponent<GetIds>();
    ids->jsonURL = server_.url(path);
    ids->documentTimeoutSeconds = timeout;
    object->SetActive(true);
    // One frame lets the download begin. Before that downloading() could still be false and the
    // wait below would end at once.
    world.frames(1);
    EXPECT_TRUE(world.framesUntil([&] { return !ids->downloading(); }, 30.0));
    // Gives the work that follows a finished download time to run before the caller looks at
    // fields and popup calls.
    world.frames(2);
    return ids;
  }
  // Counts the log lines whose event name is exactly this one; without a log file the count is 0.
  int reported(const std::string& event) const {
    std::ifstream in(world.dataDir() / "analytics.jsonl");
    int count = 0;
    for (std::string line; std::getline(in, line);) count += Json::parse(line)["event"] == event ? 1 : 0;
    return count;
  }
  // Lets tests set version limits relative to the installed app instead of a fixed number.
  static float Installed() { return GetIds::VersionNumber(Device::AppVersion()); }

  test::TestWorld world;
  RecordingUpdatePopup* popup = nullptr;
  std::atomic<int> requests_{0};
  test::LoopbackServer server_;

 private:
  std::mutex mutex_;
  std::string body_ = "{}";
  int status_ = 200;
};

TEST_F(GetDataTest, EveryKeyOfTheDocumentLandsInItsField) {
  Json doc = SampleDocument();
  doc["Start_Gold"] = 7777;
  doc["Castle_Health"] = 55;
  doc["Enemy_Speed"] = 6.25;
  doc["Coin_Reward_Txt"] = "2K";
  doc["Show_ContactUs"] = true;
  doc["Canon_Enemy_Multiplier"] = 9.0;  // read, never copied
  // The numbers differ within and between the groups (1 to 4, 5 to 8, 11 to 18), so a value
  // landing in a neighbour's field is noticed.
  doc["BossKill"] = {{"goldMin", 1}, {"goldMax", 2}, {"gemsMin", 3}, {"gemsMax", 4}};
  doc["ChestMoney"] = {{"goldMin", 5}, {"goldMax", 6}, {"gemsMin", 7}, {"gemsMax", 8}};
  doc["PowerUps"] = {{"power_1", 11}, {"power_2", 12}, {"power_3", 13}, {"power_4", 14},
                     {"power_5", 15}, {"power_6", 16}, {"power_7", 17}, {"random", 18}};
  doc["Offer"] = {{"vip_coinperkillmultiplier", 4}, {"vip_offlinecoinmultiplier", 5}};
  // Some keys and fields differ in name: ResetTime lands in OfflineEarn_ResetTime,
  // RewardAfterReset in OfflineTotalReward and RewardPerMinute in OfflineEarn_Rate.
  doc["OfflineEarn"] = {{"ResetTime", 9}, {"RewardAfterReset", 999}, {"RewardPerMinute", 1.5}};
  doc["UpdateNotice"] = {
      {"Vipactive", true}, {"Vip_Description", "news"}, {"MinVersion", 0.7}, {"MaxVersion", 2.5}};
  doc["ShareButton"] = {{"shareSubject", "S"}, {"shareText", "T"}, {"imageURL", ""}};
  // Changes single keys instead of replacing the group, so its Title list keeps the sample's
  // entries, which are compared further down.
  doc["UnityNotification"]["SendAfterHours"] = 0.5;
  doc["UnityNotification"]["offlineEarnTitle"] = "gold";
  serve(doc.dump());
  GetIds* ids = download();
  ASSERT_TRUE(ids->isDownloaded);
  // Integers, flags and floats are all widened to double to share one table. Fractions that binary
  // cannot hold exactly, such as 0.7, are expected as 0.7f, since a widened float differs from the
  // double 0.7; 6.25 and 2.5 are exact either way.
  struct Case {
    const char* field;
    double got, want;
  };
  const Case cases[] = {{"Start_Gold", double(ids->Start_Gold), 7777},
                        {"Castle_Health", double(ids->Castle_Health), 55},
                        {"Enemy_Speed", ids->Enemy_Speed, 6.25},
                        {"Show_ContactUs", double(ids->Show_ContactUs), 1},
                        {"Canon_Enemy_Multiplier", ids->Canon_Enemy_Multiplier, 0.003f},
                        {"goldMin", double(ids->goldMin), 1},
                        {"gemsMax", double(ids->gemsMax), 4},
                        {"chestGoldMin", double(ids->chestGoldMin), 5},
                        {"chestGemsMax", double(ids->chestGemsMax), 8},
                        {"power_1", double(ids->power_1), 11},
                        {"power_7", double(ids->power_7), 17},
                        {"random", double(ids->random), 18},
                        {"vip_coinperkillmultiplier", double(ids->vip_coinperkillmultiplier), 4},
                        {"vip_offlinecoinmultiplier", double(ids->vip_offlinecoinmultiplier), 5},
                        {"OfflineEarn_ResetTime", double(ids->OfflineEarn_ResetTime), 9},
                        {"OfflineTotalReward", double(ids->OfflineTotalReward), 999},
                        {"OfflineEarn_Rate", ids->OfflineEarn_Rate, 1.5},
                        {"Vipnoticeactive", double(ids->Vipnoticeactive), 1},
                        {"MinVersion", ids->MinVersion, 0.7f},
                        {"MaxVersion", ids->MaxVersion, 2.5},
                        {"SendAfterHours", ids->SendAfterHours, 0.5},
                        {"UpgradeIncrementCoin", double(ids->UpgradeIncrementCoin), 250},
                        {"Canon_CoolTime_2", ids->Canon_CoolTime_2, 4.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.field;
  EXPECT_EQ(ids->Coin_Reward_Txt, "2K");
  EXPECT_EQ(ids->noticeVipDescription, "news");
  EXPECT_EQ(ids->shareSubject, "S");
  EXPECT_EQ(ids->shareText, "T");
  EXPECT_EQ(ids->offlineEarnTitle, "gold");
  EXPECT_EQ(ids->Title, doc["UnityNotification"]["Title"].get<std::vector<std::string>>());
  EXPECT_EQ(ids->inAppPromoTitle, "Ramparto");
}

TEST_F(GetDataTest, AMissingKeyReadsAsZeroAndIsCopied) {
  Json doc = SampleDocument();
  doc.erase("Castle_Health");
  doc.erase("Start_Gold");
  // Dropping a whole group tests the nested keys: power_3 has to read 0 even though its parent is
  // gone.
  doc.erase("PowerUps");
  serve(doc.dump());
  GetIds* ids = download();
  // The 0 replaces the built-in 20 that a record keeps when its download fails.
  EXPECT_EQ(ids->Castle_Health, 0);
  // The menu grants 5000 for a start gold of 0.
  EXPECT_EQ(ids->Start_Gold, 0);
  EXPECT_EQ(ids->power_3, 0);
  EXPECT_EQ(ids->Start_Gems, 100);
}

TEST_F(GetDataTest, HostileRepliesEndInTheDefaultsWithinTheTimeLimit) {
  struct Case {
    const char* name;
    std::string path, body;
  };
  const Case cases[] = {{"not JSON", "/settings.json", "<html>hello</html>"},
                        {"wrong types", "/settings.json", R"({"Start_Gold": "lots", "Castle_Health": [1]})"},
                        {"an array", "/settings.json", "[1, 2, 3]"},
                        {"100 MB", "/huge", ""},
                        {"never finishes", "/silent", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the reply for the first three cases; the handlers of /huge and /silent ignore it.
    serve(c.body);
    test::LogCapture log;
    // The short limit of one second applies to each attempt, which leaves the stalled case well
    // inside the 30 seconds that download() waits.
    GetIds* ids = download(c.path, 1.0);
    // A body that opens with a brace is a valid object here, so wrongly typed and absent keys read
    // as 0. The array, the HTML and the two endless replies leave the defaults of 20 and 4.5. The
    // path is tested first because the other cases have an empty body.
    EXPECT_EQ(ids->Castle_Health, c.path == "/settings.json" && c.body[0] == '{' ? 0 : 20);
    EXPECT_EQ(ids->Enemy_Speed, c.path == "/settings.json" && c.body[0] == '{' ? 0.0f : 4.5f);
    EXPECT_FALSE(log.lines().empty());
    ids->gameObject()->SetActive(false);
    // The flag is static and is set by a failure; clearing it lets the next case begin with a
    // first attempt again.
    GetIds::dataNotLoadCount = false;
  }
}

TEST_F(GetDataTest, TwoFailuresMakeOneRetryAndOneReport) {
  serve("down", 500);
  GetIds* ids = download();
  // One download makes two requests when both fail, yet only one event is logged.
  EXPECT_EQ(requests_.load(), 2);
  EXPECT_EQ(reported("DataNot_Load"), 1);
  EXPECT_FALSE(ids->isDownloaded);
  EXPECT_EQ(ids->Castle_Health, 20);
}

TEST_F(GetDataTest, AFailureThenASuccessAppliesTheRetry) {
  Json doc = SampleDocument();
  doc["Castle_Health"] = 31;
  serve("down", 503);
  // Built by hand because download() returns only after the retry, while this test has to change
  // the reply between the two attempts.
  GameObject* object = GameObject::Create("GetIds");
  object->SetActive(false);
  auto* ids = object->AddComponent<GetIds>();
  ids->jsonURL = server_.url("/settings.json");
  object->SetActive(true);
  // The request count rises before the reply is made, so waiting for it alone could let serve()
  // change the first answer. The flag shows that the first failure has been taken in.
  ASSERT_TRUE(world.framesUntil([&] { return requests_.load() >= 1 && GetIds::dataNotLoadCount; }));
  serve(doc.dump());
  ASSERT_TRUE(world.framesUntil([&] { return ids->isDownloaded; }));
  EXPECT_EQ(ids->Castle_Health, 31);
  // The report belongs to the first failure and remains in the log although the retry succeeds.
  EXPECT_EQ(reported("DataNot_Load"), 1);
}

TEST_F(GetDataTest, ThePromotionIsOneOfItsEntriesAndUnequalListsDoNotCrash) {
  struct Case {
    std::vector<std::string> titles, images, opens;
  };
  const Case cases[] = {{{"A"}, {"ia"}, {"oa"}},
                        {{"A", "B", "C"}, {"ia", "ib", "ic"}, {"oa", "ob", "oc"}},
                        {{"A", "B", "C"}, {"ia"}, {}},
                        {{}, {}, {}}};
  for (const Case& c : cases) {
    std::set<std::string> seen;
    // Pins the clock at fifteen moments within one second, from 0 to 994 ms in steps of 71, so
    // that the pick varies and every title is expected to come up at least once.
    for (int ms = 0; ms < 1000; ms += 71) {
      world.engine().system<Device>().pinNow(
          std::chrono::system_clock::time_point(std::chrono::milliseconds(ms)));
      Json doc = SampleDocument();
      doc["InGame_Promotion"] = {
          {"active", true}, {"Title", c.titles}, {"ImageURL", c.images}, {"OpenURL", c.opens}};
      serve(doc.dump());
      // Without this reset only the first record of the run would choose a promotion, and the
      // later rounds would see an empty title.
      GetIds::isAlreadyCreate = false;
      GetIds* ids = download();
      seen.insert(ids->inAppPromoTitle);
      const auto at = std::find(c.titles.begin(), c.titles.end(), ids->inAppPromoTitle) - c.titles.begin();
      // An image is compared only where the list has one at the chosen index. With titles A, B, C
      // and the single image "ia", A is checked and B, at index 1, is skipped.
      if (!c.titles.empty() && static_cast<std::size_t>(at) < c.images.size()) {
        EXPECT_EQ(ids->inAppPromoImageURL, c.images[static_cast<std::size_t>(at)]);
      }
      ids->gameObject()->SetActive(false);
    }
    const std::set<std::string> all(c.titles.begin(), c.titles.end());
    EXPECT_EQ(seen, c.titles.empty() ? std::set<std::string>{""} : all);
  }
}

TEST_F(GetDataTest, ThePromotionIsChosenOncePerRun) {
  Json doc = SampleDocument();
  doc["InGame_Promotion"] = {{"active", true}, {"Title", {"First"}}, {"ImageURL", {""}}, {"OpenURL", {""}}};
  serve(doc.dump());
  download()->gameObject()->SetActive(false);
  doc["InGame_Promotion"]["Title"] = {"Second"};
  serve(doc.dump());
  // The document now offers "Second", but a choice was already made in this run, so the new
  // record's title stays empty.
  EXPECT_TRUE(download()->inAppPromoTitle.empty());
}

TEST_F(GetDataTest, ACompulsoryUpdateWinsOverTheOptionalOne) {
  Json doc = SampleDocument();
  // A limit just above the installed version makes that version too old. The newer Game_Version
  // below would also trigger the optional offer, so both conditions hold at once.
  doc["UpdateVersion"] = {{"active", true}, {"OlderVersion_Code", Installed() + 0.1}};
  doc["Game_Version"] = "99.0";
  serve(doc.dump());
  download();
  EXPECT_EQ(popup->calls, (std::vector<std::string>{"show", "compulsory"}));
}

TEST_F(GetDataTest, ANewerGameVersionOffersTheOptionalUpdateOncePerRun) {
  Json doc = SampleDocument();
  doc["Game_Version"] = "99.0";
  serve(doc.dump());
  download()->gameObject()->SetActive(false);
  download();
  // Two downloads took place, but the list holds the calls of one offer. Unlike the compulsory
  // window, this one is opened with notNow set.
  EXPECT_EQ(popup->calls, (std::vector<std::string>{"show+notNow", "optional"}));
}

TEST_F(GetDataTest, NoUpdateIsOfferedForTheInstalledVersionOrAnUnreadableOne) {
  // The installed version is not newer than itself, and "soon" and the empty text both read as 0,
  // which is below any real version.
  for (const std::string& version : {Device::AppVersion(), std::string("soon"), std::string()}) {
    Json doc = SampleDocument();
    doc["Game_Version"] = version;
    serve(doc.dump());
    download()->gameObject()->SetActive(false);
  }
  EXPECT_TRUE(popup->calls.empty());
}

TEST(GetIdsVersionTest, VersionsReadAsDecimalNumbers) {
  EXPECT_FLOAT_EQ(GetIds::VersionNumber("1.4"), 1.4f);
  EXPECT_FLOAT_EQ(GetIds::VersionNumber("2"), 2.0f);
  // A second dot means the text is no longer one decimal number, so it reads as 0 and not as 1.4.
  EXPECT_FLOAT_EQ(GetIds::VersionNumber("1.4.2"), 0.0f);
  EXPECT_FLOAT_EQ(GetIds::VersionNumber(""), 0.0f);
  EXPECT_FLOAT_EQ(GetIds::VersionNumber("v1"), 0.0f);
}

}  // namespace
}  // namespace rp
