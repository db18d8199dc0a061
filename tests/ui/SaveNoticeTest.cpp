#include "tests/ui/ScreensFixture.h"

#include "engine/store/SettingsStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SaveFile.h"
#include "ui/CountUp.h"
#include "ui/SaveNotice.h"

namespace rp {
namespace {

// The notice of the scene on screen: its text, or "" while it is hidden.
std::string NoticeShown() {
  SaveNotice* notice = FindObjectOfType<SaveNotice>();
  if (notice == nullptr || !notice->panel || !notice->panel->activeInHierarchy()) return "";
  return notice->message->text;
}

class SaveNoticeTest : public test::ScreensTest {
 protected:
  void startPlay() {
    loadGame();
    tap("PlayButton");
    tapSky();
  }
  std::filesystem::path saveFile() const { return world.dataDir() / "settings.db"; }
  SettingsStore::Entries saved() const { return SettingsStore::ReadEntries(saveFile()).value(); }
  // As the game reads them: an absent key is 0.
  static std::int32_t Int(const SettingsStore::Entries& e, const char* key) {
    return e.count(key) ? std::get<std::int32_t>(e.at(key)) : 0;
  }
  static float Float(const SettingsStore::Entries& e, const char* key) {
    return e.count(key) ? std::get<float>(e.at(key)) : 0.0f;
  }
};

// The disk fills up while the win window is open: the next level is played from memory with the
// notice up and the game running, and the win reaches the file whole at the next save point.
TEST_F(SaveNoticeTest, AWinCollectedOnAFullDiskIsPlayedOnFromMemoryAndSavedAtTheNextSavePoint) {
  startPlay();
  EXPECT_EQ(NoticeShown(), "");
  hud().PlayerWinner();
  settle();
  world.advance(CountUp::kSeconds);  // the reward counted up
  const int reward = std::stoi(hud()._winnerCoinText->text);
  const float gold = Wallet::StoredMoney();
  test::FileSizeLimit full(0);
  ASSERT_TRUE(full.active());
  tapAndReload("CollectButton");

  EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevel), 1);
  EXPECT_EQ(Wallet::StoredMoney(), gold + reward);
  EXPECT_EQ(hud().levelCaption(), "2");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(NoticeShown().rfind("Progress can't be saved: ", 0), 0u) << NoticeShown();
  full.lift();
  EXPECT_EQ(Int(saved(), keys::kLevel), 0);
  EXPECT_EQ(Float(saved(), keys::kMoney), gold);

  world.engine().sendApplicationPause(true);
  world.frames(1);
  EXPECT_EQ(NoticeShown(), "");
  const auto after = saved();
  EXPECT_EQ(Int(after, keys::kLevel), 1);
  EXPECT_EQ(Float(after, keys::kMoney), gold + reward);
  EXPECT_EQ(Int(after, keys::kGameCouner), 0);
}

// The disk has room for one more write when the reward is collected: either the whole win is in the
// file or none of it, never the gold without the level that earned it.
TEST_F(SaveNoticeTest, ACollectOnADiskThatFillsUpMidwaySavesTheWholeWinOrNone) {
  startPlay();
  hud().PlayerWinner();
  settle();
  const float gold = Wallet::StoredMoney();
  std::error_code ec;
  const auto journal = std::filesystem::file_size(world.dataDir() / "settings.db-wal", ec);
  // Room for the journal's header and one page, not two.
  test::FileSizeLimit nearlyFull((ec ? 0 : journal) + 32 + 4096 + 24 + 1024);
  ASSERT_TRUE(nearlyFull.active());
  hud().nextLevel();  // the collect button's action; the file is read before the reload's save point
  nearlyFull.lift();
  const auto file = saved();
  const bool paid = Float(file, keys::kMoney) != gold;
  const bool advanced = Int(file, keys::kLevel) == 1;
  EXPECT_EQ(paid, advanced) << "gold " << Float(file, keys::kMoney) << ", level " << Int(file, keys::kLevel);
}

// A damaged save found at start: the player is told, with the name of the kept copy, on every screen
// for a while.
TEST(SaveNoticeDamagedTest, ADamagedSaveKeptAsideIsToldOnEveryScreenForAWhile) {
  test::TempDir dir;
  test::SaveFile::WriteTwoPages(dir.path() / "settings.db");
  std::filesystem::resize_file(dir.path() / "settings.db", 6144);
  EngineOptions options;
  options.dataDir = dir.path();
  Engine engine(options);
  RegisterScenes(engine.scenes());
  engine.scenes().loadNow(kBootScene);
  EXPECT_NE(FindObjectOfType<SaveNotice>(), nullptr) << "the boot screen has its own notice";
  // The boot screen counts down for a second first.
  for (int i = 0; i < 120 && engine.scenes().activeIndex() != kGameScene; ++i)
    engine.step(test::TestWorld::kFrame);
  ASSERT_EQ(engine.scenes().activeIndex(), kGameScene);
  engine.step(test::TestWorld::kFrame);
  const std::string copy = engine.store().damagedCopy().filename().string();
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(NoticeShown(),
            "Your saved game was damaged. It is kept as " + copy + " and a new game has started.");
  EXPECT_TRUE(MenuUI::Instance->MenuUIWrapper->activeSelf()) << "the menu is up and usable";
  engine.runFor(SaveNotice::kDamagedSaveSeconds);
  EXPECT_EQ(NoticeShown(), "");
}

}  // namespace
}  // namespace rp
