#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/SettingsStore.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

std::filesystem::path StoreFile(const test::TempDir& dir) { return dir.path() / "settings.db"; }

TEST(SettingsStoreTest, ContractOfTheThreeTypes) {
  test::TempDir dir;
  SettingsStore store(StoreFile(dir));
  ASSERT_TRUE(store.persistent());
  store.setInt("level", 3);
  store.setFloat("_money", 2.9f);
  store.setString("username", "Ana");

  struct Case {
    const char* key;
    std::int32_t asInt;
    float asFloat;
    const char* asString;
  };
  // A key read through another type's getter gives that getter's absent value.
  const Case cases[] = {
      {"level", 3, 0.0f, ""},
      {"_money", 0, 2.9f, ""},
      {"username", 0, 0.0f, "Ana"},
      {"missing", 0, 0.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.getInt(c.key), c.asInt);
    EXPECT_EQ(store.getFloat(c.key), c.asFloat);
    EXPECT_EQ(store.getString(c.key), c.asString);
  }
  EXPECT_EQ(store.getInt("missing", 3), 3);
  EXPECT_EQ(store.getInt("level", 9), 3);
  EXPECT_EQ(store.getInt("_money", 9), 9);  // wrong type reads as absent: the fallback
  EXPECT_TRUE(store.hasKey("_money"));
  EXPECT_FALSE(store.hasKey("Level"));  // keys are case-sensitive

  store.setFloat("level", 1.5f);  // a key changes type when written with another
  EXPECT_EQ(store.getInt("level"), 0);
  EXPECT_EQ(store.getFloat("level"), 1.5f);

  store.deleteKey("username");
  EXPECT_FALSE(store.hasKey("username"));
  store.deleteAll();
  EXPECT_TRUE(store.entries().empty());
}

TEST(SettingsStoreTest, ValuesSurviveReopeningExactly) {
  test::TempDir dir;
  const std::string hostile = "x'); DROP TABLE settings; --";
  {
    SettingsStore store(StoreFile(dir));
    store.setFloat("_money", 16777216.0f);
    store.setFloat("fraction", 0.1f);
    store.setInt("min", INT32_MIN);
    store.setString(hostile, "é ✓ \n\"quoted\"");
    store.setString("gone", "soon");
    store.deleteKey("gone");
  }
  SettingsStore reopened(StoreFile(dir));
  EXPECT_EQ(reopened.getFloat("_money"), 16777216.0f);
  EXPECT_EQ(reopened.getFloat("fraction"), 0.1f);
  EXPECT_EQ(reopened.getInt("min"), INT32_MIN);
  EXPECT_EQ(reopened.getString(hostile), "é ✓ \n\"quoted\"");
  EXPECT_FALSE(reopened.hasKey("gone"));
  EXPECT_EQ(reopened.entries().size(), 4u);
}

TEST(SettingsStoreTest, AWriteThatReturnedSurvivesAKill) {
  test::TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    SettingsStore store(StoreFile(dir));
    store.setFloat("_money", 1234.5f);
    store.setInt("level", 17);
    const char ok = 'k';
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    for (;;) pause();  // killed here, with no chance to close or checkpoint
  }
  close(ready[1]);
  char got = 0;
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  SettingsStore reopened(StoreFile(dir));
  EXPECT_EQ(reopened.getFloat("_money"), 1234.5f);
  EXPECT_EQ(reopened.getInt("level"), 17);
}

TEST(SettingsStoreTest, AnUnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  test::TempDir dir;
  {
    std::ofstream garbage(StoreFile(dir), std::ios::binary);
    garbage << std::string(4096, '\x5a') << "this is not a database";
  }
  test::LogCapture log;
  SettingsStore store(StoreFile(dir));
  EXPECT_TRUE(store.persistent());
  EXPECT_TRUE(store.entries().empty());
  EXPECT_TRUE(log.contains("could not be read"));
  store.setInt("level", 2);

  int movedAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    movedAside += entry.path().filename().string().find("settings.db.unreadable-") == 0;
  EXPECT_EQ(movedAside, 1);
  SettingsStore reopened(StoreFile(dir));
  EXPECT_EQ(reopened.getInt("level"), 2);
}

TEST(SettingsStoreTest, AFolderThatCannotHoldTheStoreFallsBackToMemory) {
  test::TempDir dir;
  const auto blocker = dir.path() / "file";
  std::ofstream(blocker) << "x";
  test::LogCapture log;
  SettingsStore store(blocker / "settings.db");  // a parent that is a file
  EXPECT_FALSE(store.persistent());
  store.setInt("level", 1);
  EXPECT_EQ(store.getInt("level"), 1);
  EXPECT_TRUE(log.contains("will not be saved"));
}

TEST(SettingsStoreTest, PrefsFacadeUsesTheEnginesStore) {
  test::TestWorld world;
  PlayerPrefs::SetInt("SOUND_KEY", 0);
  EXPECT_EQ(PlayerPrefs::GetInt("SOUND_KEY", 1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("MUSIC_KEY", 1), 1);
  world.engine().savePoint();
  EXPECT_TRUE(std::filesystem::exists(world.dataDir() / "settings.db"));
}

}  // namespace
}  // namespace rp
