/*
 * Drives the main menu and the windows around it as a player would: settings are stored first, the
 * game scene is loaded, buttons are tapped by name, and then the screen, the stored settings and
 * the reported events are checked. The order matters, because the menu reads stored values and
 * settings as it loads; a value written later shows only after another loadGame(). Windows need
 * settle() before their state is read. Table-driven tests cover offline earnings, blood settings,
 * notice versions and button clicks, and the last group checks music and level sounds.
 */
#include <filesystem>
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/InputField.h"
#include "game/defenders/WarriorAttack_1.h"
#include "game/state/AudioManager.h"
#include "game/state/DoNotDestroy.h"
#include "tests/ui/ScreensFixture.h"

namespace rp {
namespace {

using namespace std::chrono_literals;

class MenuTest : public test::ScreensTest {};

TEST_F(MenuTest, AFreshInstallOpensOnTheMenuWithTheStartingBalances) {
  loadGame();
  EXPECT_TRUE(menu().MenuUIWrapper->activeSelf());
  EXPECT_FALSE(menu().GameUIWrapper->activeSelf());
  EXPECT_FALSE(MenuUI::IsGame);
  // The balances are compared with the settings object rather than fixed numbers, so retuning the
  // starting amounts does not break the test.
  const GetIds& s = GetIds::Current();
  EXPECT_EQ(Wallet::StoredMoney(), s.Start_Gold);
  EXPECT_EQ(Wallet::StoredGems(), s.Start_Gems);
  EXPECT_EQ(hud()._MoneyDisplayText->text, std::to_string(s.Start_Gold));
  EXPECT_EQ(hud().gemDispalyText->text, std::to_string(s.Start_Gems));
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kFirstStart), 1);
  // The defaults of the player's settings are written at the first menu.
  for (const char* key : {keys::kSound, keys::kMusic, keys::kVibration, keys::kBlood})
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 1) << key;
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kBloodColor, -1), 0);
  // and the level screen's tutorial marker.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTutorialMarker, -1), 1);
  EXPECT_TRUE(world.engine().system<Device>().screenKeptAwake());
  // A second load grants nothing more.
  loadGame();
  EXPECT_EQ(Wallet::StoredMoney(), s.Start_Gold);
}

// Zero counts as not set rather than as an empty purse, so a new player cannot start with nothing.
TEST_F(MenuTest, ZeroStartingBalancesInTheSettingsFallBackToFiveThousandAndFiveHundred) {
  settings().Start_Gold = 0;
  settings().Start_Gems = 0;
  loadGame();
  EXPECT_EQ(Wallet::StoredMoney(), 5000);
  EXPECT_EQ(Wallet::StoredGems(), 500);
}

struct Away {
  const char* name;
  std::chrono::seconds time;
  int offer;  // 0: no window
};

// The fixture joins MenuTest with the parameter interface, because TEST_P needs both the game
// setup and GetParam().
class OfflineEarningsTest : public MenuTest, public ::testing::WithParamInterface<Away> {};

TEST_P(OfflineEarningsTest, TheMenuOffersWhatTheTimeAwayEarned) {
  // The time of leaving has to be stored before the load, since the offer is worked out as the
  // menu comes up.
  leftGameAgo(GetParam().time);
  loadGame();
  settle();
  if (GetParam().offer == 0) {
    EXPECT_FALSE(shown(menu().offlineEarnWindow));
    EXPECT_EQ(menu().OfflineEarn, 0);
    return;
  }
  EXPECT_TRUE(shown(menu().offlineEarnWindow));
  EXPECT_EQ(menu().OfflineEarn, GetParam().offer);
  EXPECT_EQ(menu()._earnOfflineDisplayText->text, "+" + std::to_string(GetParam().offer));
  EXPECT_EQ(menu()._earnOfflineDescriptionText->text, "Income Will Be Collected For \nMaximum Of 8 Hours.");
}

// One minute away is too short for an offer. Eight hours and two days both give 8218, while a
// minute less than eight hours gives 8200, so the cap sets in at eight hours.
INSTANTIATE_TEST_SUITE_P(Times, OfflineEarningsTest,
                         ::testing::Values(Away{"OneMinute", 60s, 0}, Away{"ThirtyMinutes", 30min, 512},
                                           Away{"SevenHoursFiftyNine", 7h + 59min, 8200},
                                           Away{"EightHours", 8h, 8218}, Away{"TwoDays", 48h, 8218}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MenuTest, TheOfflineWindowShowsOncePerRunAndClosingItForfeitsTheGold) {
  leftGameAgo(2h);
  loadGame();
  settle();
  ASSERT_TRUE(shown(menu().offlineEarnWindow));
  // The balance is noted before either window closes, so the final comparison shows that
  // dismissing the offer pays nothing.
  const int gold = Wallet::StoredMoney();
  // No video to watch: the no-video window opens over it and the offer stays.
  tap("OfflineCollectButton");
  settle();
  EXPECT_TRUE(shown(hud().NotAdsLoadUI));
  EXPECT_TRUE(events("video_ads_not_load").empty());
  tap("NoVideoOkButton");
  settle();
  EXPECT_TRUE(shown(menu().offlineEarnWindow));
  tap("OfflineEarnWindowCloseButton");
  settle();
  EXPECT_FALSE(shown(menu().offlineEarnWindow));
  EXPECT_EQ(menu().OfflineEarn, 0);
  EXPECT_EQ(Wallet::StoredMoney(), gold);
  ASSERT_NE(DoNotDestroy::Instance.get(), nullptr);
  // This flag records that the run has made its offer; the load below must respect it even though
  // a new absence has been stored.
  EXPECT_TRUE(DoNotDestroy::Instance->isOfflineEarnShow);
  // Later loads in this run offer nothing, however long the player was away.
  leftGameAgo(5h);
  loadGame();
  settle();
  EXPECT_FALSE(shown(menu().offlineEarnWindow));
}

// The key is a one-time request: the load that honours it also deletes it, so the second load
// opens on the menu again.
TEST_F(MenuTest, NextLevelStartsPlayAtOnceAndIsUsedUp) {
  PlayerPrefs::SetInt(keys::kNextLevel, 1);
  loadGame();
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::kNextLevel));
  EXPECT_TRUE(menu().GameUIWrapper->activeSelf());
  EXPECT_FALSE(menu().MenuUIWrapper->activeSelf());
  EXPECT_TRUE(QuestManager::Instance->spawning());
  EXPECT_TRUE(hud().levelSlider->gameObject()->activeSelf());
  EXPECT_TRUE(menu()._pauseButton->activeSelf());
  loadGame();
  EXPECT_TRUE(menu().MenuUIWrapper->activeSelf());
  EXPECT_FALSE(menu().GameUIWrapper->activeSelf());
}

TEST_F(MenuTest, PlayOnTheFirstLevelShowsTheFirstHintUntilItIsTapped) {
  loadGame();
  tap("PlayButton");
  EXPECT_TRUE(menu().handObj->activeSelf());
  EXPECT_TRUE(menu().blackBG->activeSelf());
  // The first hint is stored only once it is tapped away, so leaving before the tap would show it
  // again. The hint opened below is stored as it opens.
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::kMenuTutorial));
  tapSky();
  EXPECT_FALSE(menu().handObj->activeSelf());
  EXPECT_FALSE(menu().blackBG->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kMenuTutorial), 1);
  menu().openTutorial1();
  EXPECT_TRUE(menu().handObj1->activeSelf());
  EXPECT_TRUE(menu().blackBG2->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTutorial1), 1);
}

TEST_F(MenuTest, TheFirstFallenWarriorOfEachRowOnTheFirstLevelShowsItsHintOnce) {
  loadGame();
  tap("PlayButton");
  tapSky();
  // Groups the warriors by row. Indexing a missing row creates an empty list, so the size checks
  // fail cleanly before anything is read from it.
  std::map<int, std::vector<WarriorAttack_1*>> rows;
  for (WarriorAttack_1* w : FindObjectsOfType<WarriorAttack_1>()) rows[w->row_ID].push_back(w);
  ASSERT_GE(rows[0].size(), 2u);
  ASSERT_GE(rows[1].size(), 1u);
  rows[0][0]->TakeDamage(1000000);
  EXPECT_TRUE(menu().handObj1->activeSelf());
  EXPECT_TRUE(menu().blackBG2->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTutorial1), 1);
  // The hint is tapped away before the next warrior falls, so a hint seen after that would be a
  // new one.
  tapSky();
  EXPECT_FALSE(menu().handObj1->activeSelf());
  EXPECT_FALSE(menu().blackBG2->activeSelf());
  rows[0][1]->TakeDamage(1000000);
  EXPECT_FALSE(menu().handObj1->activeSelf()) << "once per install";
  // The second row has its own hint and its own key, so the first row's hint having been shown
  // does not hold it back.
  rows[1][0]->TakeDamage(1000000);
  EXPECT_TRUE(menu().handObj2->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kTutorial2), 1);
}

TEST_F(MenuTest, PlayOnALaterLevelShowsNoHintAndStartsPlayOnceTheTutorialIsDone) {
  PlayerPrefs::SetInt(keys::kLevel, 4);
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  loadGame();
  tap("PlayButton");
  EXPECT_FALSE(menu().handObj->activeSelf());
  EXPECT_TRUE(MenuUI::IsGame);
  // The label counts from one while the stored level counts from zero, so 4 shows as 5.
  EXPECT_EQ(hud()._levelDisplayText->text, "5");
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// One press of an arrow. The from and to fields are menu positions, 1 for red, 2 for green and 3
// for none; the last two fields are the values expected in storage afterwards.
struct BloodStep {
  const char* name;
  int from;
  bool next;
  int to;
  const char* label;
  int bloodKey;
  int bloodColor;
};

class BloodTest : public MenuTest, public ::testing::WithParamInterface<BloodStep> {};

TEST_P(BloodTest, TheArrowsStepThroughTheBloodSettingsAndStoreThem) {
  const BloodStep& step = GetParam();
  // The stored setting that shows `from`.
  PlayerPrefs::SetInt(keys::kBlood, step.from == 3 ? 0 : 1);
  // Two keys hold the three positions: none is blood 0, green is blood 1 with colour 1, and red is
  // blood 1 with colour 0. The assertion after the load confirms that this mapping gave the
  // intended start.
  PlayerPrefs::SetInt(keys::kBloodColor, step.from == 2 ? 1 : 0);
  loadGame();
  ASSERT_EQ(menu().bloodCount, step.from);
  tap(step.next ? "BloodNextButton" : "BloodPreviousButton");
  EXPECT_EQ(menu().bloodCount, step.to);
  EXPECT_EQ(menu().bloodText->text, step.label);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kBlood), step.bloodKey);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kBloodColor), step.bloodColor);
}

// The positions form a ring, so next from 3 gives 1 and previous from 1 gives 3. Switching blood
// off leaves the colour key alone: coming from green it stays 1, coming from red it stays 0.
INSTANTIATE_TEST_SUITE_P(Steps, BloodTest,
                         ::testing::Values(BloodStep{"NextFromRed", 1, true, 2, "Green Blood", 1, 1},
                                           BloodStep{"NextFromNoneWraps", 3, true, 1, "Red Blood", 1, 0},
                                           BloodStep{"PreviousFromRedWraps", 1, false, 3, "No Blood", 0, 0},
                                           BloodStep{"PreviousFromGreen", 2, false, 1, "Red Blood", 1, 0},
                                           BloodStep{"NextFromGreenKeepsTheColour", 2, true, 3, "No Blood", 0,
                                                     1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MenuTest, AnUnknownBloodColourLeavesTheLabelAsBuilt) {
  PlayerPrefs::SetInt(keys::kBlood, 1);
  // Colour 2 has no position of its own, so the count stays at 1 and the label keeps the text it
  // was built with.
  PlayerPrefs::SetInt(keys::kBloodColor, 2);
  loadGame();
  EXPECT_EQ(menu().bloodCount, 1);
  EXPECT_EQ(menu().bloodText->text, "Red Blood");
}

// One version text checked against a range from the settings, with the switch that turns the
// notice on or off.
struct NoticeCase {
  const char* name;
  bool active;
  float minVersion;
  float maxVersion;
  const char* version;
  bool shown;
};

class NoticeTest : public MenuTest, public ::testing::WithParamInterface<NoticeCase> {};

// Needs no scene load, as both functions are static and the settings are changed in place.
TEST_P(NoticeTest, TheNoticeButtonShowsForTheVersionsTheSettingsName) {
  const NoticeCase& c = GetParam();
  settings().Vipnoticeactive = c.active;
  settings().MinVersion = c.minVersion;
  settings().MaxVersion = c.maxVersion;
  EXPECT_EQ(MenuUI::NoticeShown(MenuUI::ParseVersion(c.version)), c.shown);
}

// A minimum of 0.0 does not open the range fully: 0.5 is still refused and 0.6 accepted, so a
// floor of 0.6 applies. Both ends of a range count as inside, as 1.2 and 1.5 show.
INSTANTIATE_TEST_SUITE_P(
    Versions, NoticeTest,
    ::testing::Values(NoticeCase{"BelowTheFloor", true, 0.0f, 2.0f, "0.5", false},
                      NoticeCase{"AtTheFloor", true, 0.0f, 2.0f, "0.6", true},
                      NoticeCase{"RangeStart", true, 1.2f, 1.5f, "1.2", true},
                      NoticeCase{"RangeEnd", true, 1.2f, 1.5f, "1.5", true},
                      NoticeCase{"AboveTheRange", true, 1.2f, 1.5f, "1.6", false},
                      NoticeCase{"BelowTheRange", true, 1.2f, 1.5f, "1.1", false},
                      NoticeCase{"SwitchedOff", false, 0.0f, 2.0f, "1.0", false},
                      // Its leading "1.0" lies in the range; the whole text does not read.
                      NoticeCase{"UnreadableVersion", true, 0.0f, 2.0f, "1.0.3", false}),
    [](const auto& param) { return std::string(param.param.name); });

// Spaces around the number are allowed, but the whole text must be digits with a point. A looser
// parser such as strtof would take 1.0 from "1.0.3", 1000 from "1e3", and accept "-1" and "nan";
// here they all give 0, which is below the notice's floor.
TEST_F(MenuTest, OnlyAPlainDecimalReadsAsAVersion) {
  EXPECT_FLOAT_EQ(MenuUI::ParseVersion("1.0"), 1.0f);
  EXPECT_FLOAT_EQ(MenuUI::ParseVersion(" 1.25 "), 1.25f);
  for (const char* bad : {"", "1.0.3", "v1", "1e3", ".", "-1", "nan"})
    EXPECT_FLOAT_EQ(MenuUI::ParseVersion(bad), 0.0f) << bad;
}

// The project's version is the app's: a third part ("1.0.1") would read as 0 and hide the notice for good.
TEST_F(MenuTest, TheAppsOwnVersionReadsAsAVersion) {
  const std::string version = Device::AppVersion();
  EXPECT_GT(MenuUI::ParseVersion(version), 0.0f) << version;
}

TEST_F(MenuTest, TheNoticeButtonOpensTheMakersMessage) {
  settings().Vipnoticeactive = true;
  // The upper limit is raised so that the app's own version falls inside the range when the menu
  // loads.
  settings().MaxVersion = 2.0f;
  settings().noticeVipDescription = "Double gold all weekend!";
  loadGame();
  ASSERT_TRUE(menu().noticeButton->activeSelf());
  tap("NoticeButton");
  settle();
  EXPECT_TRUE(shown(WindowsUI::Instance->noticeWindow));
  EXPECT_EQ(WindowsUI::Instance->descriptionTxt->text, "Double gold all weekend!");
  // The shop flag is up for as long as the notice window is open and must drop again when it
  // closes.
  EXPECT_TRUE(hud()._isShop);
  ASSERT_EQ(events("Button_Click").size(), 1u);
  EXPECT_EQ(keysOf(events("Button_Click")[0]), std::vector<std::string>{"Notice_Button"});
  tap("NoticeCloseButton");
  settle();
  EXPECT_FALSE(shown(WindowsUI::Instance->noticeWindow));
  EXPECT_FALSE(hud()._isShop);
  // Play hides it.
  tap("PlayButton");
  EXPECT_FALSE(menu().noticeButton->activeSelf());
}

TEST_F(MenuTest, EveryButtonClicksWhenSoundIsOnAndNoneClicksWhenItIsOff) {
  loadGame();
  tap("PlayButton");
  tapSky();
  tap("PauseButton");
  settle();
  tap("ResumeButton");
  // Play, Pause and Resume make three clicks; the tap on the sky that closes the first hint adds
  // none.
  EXPECT_EQ(WindowsUI::Instance->clicksPlayed(), 3);

  PlayerPrefs::SetInt(keys::kSound, 0);
  loadGame();
  tap("PlayButton");
  tapSky();
  tap("PauseButton");
  settle();
  tap("ResumeButton");
  // The count starts afresh with the reload, otherwise the three clicks from the first half would
  // still be here.
  EXPECT_EQ(WindowsUI::Instance->clicksPlayed(), 0);
}

TEST_F(MenuTest, TheSoundButtonsFlipTheSettingAndClickOnlyWhenSoundComesOn) {
  loadGame();
  EXPECT_TRUE(menu().soundOnBtn->activeSelf());
  EXPECT_FALSE(menu().soundOffBtn->activeSelf());
  // The buttons are named after the current state, so tapping SoundOnButton turns sound off. The
  // setting changes before the click is played, which is why going silent makes no click and
  // coming back makes one.
  tap("SoundOnButton");
  EXPECT_TRUE(MenuUI::IsSoundOff());
  EXPECT_FALSE(menu().soundOn);
  EXPECT_TRUE(menu().soundOffBtn->activeSelf());
  EXPECT_FALSE(menu().soundOnBtn->activeSelf());
  EXPECT_EQ(WindowsUI::Instance->clicksPlayed(), 0);
  tap("SoundOffButton");
  EXPECT_FALSE(MenuUI::IsSoundOff());
  EXPECT_EQ(WindowsUI::Instance->clicksPlayed(), 1);

  tap("MusicOnButton");
  EXPECT_TRUE(MenuUI::IsMusicOff());
  EXPECT_TRUE(menu().musicOffBtn->activeSelf());
  tap("VibrationOnButton");
  EXPECT_TRUE(MenuUI::IsVibrationOff());
  EXPECT_TRUE(menu().vibrationOffBtn->activeSelf());
  // The next load shows what was stored.
  loadGame();
  EXPECT_TRUE(menu().musicOffBtn->activeSelf());
  EXPECT_TRUE(menu().vibrationOffBtn->activeSelf());
  EXPECT_TRUE(menu().soundOnBtn->activeSelf());
}

TEST_F(MenuTest, ANameTypedIntoTheCardIsStoredAndReportedAndAnEmptyOneIsSentEmpty) {
  loadGame();
  tap("UserName");
  Input& input = world.engine().system<Input>();
  input.injectText("Ser Brienne");
  // Enter is held for two frames and then released, so the field sees a full key press that ends
  // the typing.
  input.injectKey(Key::Enter, true);
  world.frames(2);
  input.injectKey(Key::Enter, false);
  world.frames(2);
  EXPECT_EQ(PlayerPrefs::GetString(keys::kUsername), "Ser Brienne");
  loadGame();
  EXPECT_EQ(menu()._usernameText->text(), "Ser Brienne");
  tap("PlayButton");
  tapSky();
  // A hit worth all of its health brings the main building down and so fails the level, which is
  // the event that carries the name.
  MainBuild::Instance->TakeDamage(MainBuild::Instance->health);
  settle();
  tapAndReload("RetryButton");
  EXPECT_EQ(events("Level_Failed")[0]["params"]["UserName"], "Ser Brienne");

  // Emptied again: the name is an empty text from then on.
  menu()._usernameText->setText("");
  // The text was set by code rather than typed, so the save is called by hand.
  menu().SaveUserName();
  // Winning is triggered directly to get a finish event without playing the level.
  hud().PlayerWinner();
  settle();
  tapAndReload("CollectButton");
  EXPECT_EQ(events("Level_Finish")[0]["params"]["UserName"], "");
}

TEST_F(MenuTest, ShareWritesThePictureTheSubjectAndTheTextWithTheStorePage) {
  auto picture = std::make_shared<ImageRGBA>();
  picture->width = 4;
  picture->height = 2;
  // Four bytes for each of the 4 by 2 pixels make 32 in all. The picture goes into the settings
  // before the load, ready for the share button.
  picture->pixels.assign(4 * 2 * 4, 200);
  settings().shareImageTex = picture;
  loadGame();
  tap("ShareButton");
  const auto folder = world.dataDir() / "share";
  ASSERT_TRUE(std::filesystem::exists(folder / "Image.png"));
  const auto read = ImageFile::ReadPng(folder / "Image.png");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, 4);
  std::ifstream in(folder / "share.json");
  const test::Json manifest = test::Json::parse(in);
  EXPECT_EQ(manifest["subject"], GetIds::Current().shareSubject);
  EXPECT_EQ(manifest["text"], GetIds::Current().shareText +
                                  " \n\nhttps://play.google.com/store/apps/details?id=com.Halvorn.Ramparto");
  EXPECT_EQ(manifest["image"], "Image.png");
  ASSERT_EQ(events("Button_Click").size(), 1u);
  EXPECT_EQ(events("Button_Click")[0]["params"]["Share_Button"], "Click");
}

TEST_F(MenuTest, TheRateWindowShowsAfterThreeTripsHomeAndNeverAfterThreeShowings) {
  // With the tutorial done and a later level stored, no hint covers the buttons during the trips.
  PlayerPrefs::SetInt(keys::kTutorialUI, 1);
  PlayerPrefs::SetInt(keys::kLevel, 2);
  loadGame();
  // Each pass checks that the window is still closed before making its trip, so it may appear only
  // after the third return home.
  for (int trip = 1; trip <= 3; ++trip) {
    EXPECT_FALSE(shown(hud().RateUsUI)) << "before trip " << trip;
    tap("PlayButton");
    tap("PauseButton");
    settle();
    // Home goes through the loading overlay, which loads the scene in the background.
    tapAndReload("HomeButton");
    EXPECT_TRUE(menu().MenuUIWrapper->activeSelf());
  }
  settle();
  EXPECT_TRUE(shown(hud().RateUsUI));
  // Showing the window sets the trip count back to 0 and raises the count of showings to 1.
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kRateCouner, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(keys::kRateOpenCouner), 1);
  ASSERT_EQ(events("PopUp_Show").size(), 1u);
  EXPECT_EQ(events("PopUp_Show")[0]["params"]["Rate_Show"], "Click");
  tap("RateGiveButton");
  settle();
  EXPECT_FALSE(shown(hud().RateUsUI));
  EXPECT_EQ(world.engine().system<Device>().openedUrls().back(), MenuUI::StorePageUrl());
  EXPECT_EQ(keysOf(events("Button_Click").back()), std::vector<std::string>{"Give_Rate_Button"});

  // Shown three times in all: never again.
  PlayerPrefs::SetInt(keys::kRateCouner, 3);
  PlayerPrefs::SetInt(keys::kRateOpenCouner, 3);
  loadGame();
  settle();
  EXPECT_FALSE(shown(hud().RateUsUI));
  // Only the number of showings changes here. The trip count is still 3, because the load that
  // showed nothing did not reset it, so a third showing is due.
  PlayerPrefs::SetInt(keys::kRateOpenCouner, 2);
  loadGame();
  settle();
  EXPECT_TRUE(shown(hud().RateUsUI));
}

}  // namespace
}  // namespace rp

namespace rp {
namespace {

// A button and the way to reach it. A null open means the button is already on the menu after
// loading; the others are brought up by lambdas without captures, which convert to a plain
// function pointer.
struct ClickCase {
  const char* name;
  void (*open)();  // brings the button up (its own clicks are not counted)
  const char* button;
};

class ButtonClickTest : public test::ScreensTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, TheButtonClicksOnceWithSoundOnAndNeverWithSoundOff) {
  // Each button goes through a full load twice, so the sound setting is in place before the scene
  // comes up.
  for (const bool soundOn : {true, false}) {
    PlayerPrefs::SetInt(keys::kSound, soundOn ? 1 : 0);
    PlayerPrefs::SetInt(keys::kLevel, 3);
    loadGame();
    if (GetParam().open != nullptr) GetParam().open();
    settle();
    // Counting from here leaves out clicks made while bringing the button up.
    const int before = WindowsUI::Instance->clicksPlayed();
    tap(GetParam().button);
    EXPECT_EQ(WindowsUI::Instance->clicksPlayed() - before, soundOn ? 1 : 0)
        << (soundOn ? "sound on" : "sound off");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonClickTest,
    ::testing::Values(
        ClickCase{"Play", nullptr, "PlayButton"}, ClickCase{"BloodNext", nullptr, "BloodNextButton"},
        ClickCase{"Share", nullptr, "ShareButton"},
        ClickCase{"HeaderClose", [] { GameUI::Instance->AdsAdd_Gems(); }, "HeaderAdsUICloseButton"},
        ClickCase{"HeaderWatch", [] { GameUI::Instance->timer_2X(); }, "HeaderWatchButton"},
        ClickCase{"UpgradeClose", [] { GameUI::Instance->AdsSpearUpgrade(); }, "AdsWindowsUICloseButton"},
        ClickCase{"CatapultComingOk", [] { GameUI::Instance->OpenCanonComingWindow(); },
                  "CanonComingOkButton"},
        ClickCase{"RateLater", [] { GameUI::Instance->RateUsUI->gameObject()->SetActive(true); },
                  "RateLaterButton"},
        ClickCase{"NoVideoOk", [] { GameUI::Instance->OpenNoAdsWindow(); }, "NoVideoOkButton"},
        ClickCase{"Double", [] { GameUI::Instance->PlayerWinner(); }, "DoubleButton"},
        ClickCase{"Skip", [] { GameUI::Instance->LevelFailed(); }, "SkipButton"},
        ClickCase{"Continue", [] { GameUI::Instance->PlayerDeath(); }, "ContinueButton"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rp

namespace rp {
namespace {

class ScreenAudioTest : public test::ScreensTest {
 protected:
  // Both accessors look up the current instance at each call, so they need loadGame() to have run
  // first.
  AudioManager& audio() { return *AudioManager::Instance; }
  AudioSource& music() { return *AudioManager::Instance->music(); }
};

TEST_F(ScreenAudioTest, PlayStartsWithTheLevelSoundAndTheMusicTwoSecondsLater) {
  PlayerPrefs::SetInt(keys::kLevel, 2);
  loadGame();
  ASSERT_NE(AudioManager::Instance.get(), nullptr);
  EXPECT_FALSE(music().isPlaying());
  tap("PlayButton");
  EXPECT_TRUE(audio().Sfx[AudioManager::kLevelStart]->isPlaying());
  // The two steps bracket the start of the music: silent at 1.5 seconds after Play, running at
  // 2.5.
  world.advance(1.5);
  EXPECT_FALSE(music().isPlaying());
  world.advance(1.0);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FALSE(music().mute);
  // The win window stops it.
  hud().PlayerWinner();
  EXPECT_FALSE(music().isPlaying());
}

TEST_F(ScreenAudioTest, TheMusicSettingMutesTheMusicWhichKeepsPlaying) {
  PlayerPrefs::SetInt(keys::kLevel, 2);
  PlayerPrefs::SetInt(keys::kMusic, 0);
  loadGame();
  EXPECT_TRUE(music().mute);
  tap("PlayButton");
  world.advance(2.5);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_TRUE(music().mute);
  tap("PauseButton");
  settle();
  // The setting mutes the source instead of stopping it, so switching music on in the pause window
  // makes the running track heard at once.
  menu().ToggleMusic();
  EXPECT_FALSE(music().mute);
  EXPECT_TRUE(music().isPlaying());
}

// The counterpart of the first audio test: the same Play tap must leave the level sound unplayed,
// not merely muted.
TEST_F(ScreenAudioTest, WithSoundOffTheLevelStartsSilently) {
  PlayerPrefs::SetInt(keys::kLevel, 2);
  PlayerPrefs::SetInt(keys::kSound, 0);
  loadGame();
  tap("PlayButton");
  EXPECT_FALSE(audio().Sfx[AudioManager::kLevelStart]->isPlaying());
}

}  // namespace
}  // namespace rp
