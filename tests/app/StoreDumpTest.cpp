/*
 * Checks the JSON dump of a save and the reading of a save from disk without changing it.
 * SettingsStore::ReadEntries gives a file's entries or nothing, and DumpStoreAsJson turns entries
 * into text; the last test runs the `store` command in this process through GameApp::Main. Several
 * tests compare the folder's file names or the file's bytes before and after a read. The saves
 * come from a store closed in the usual way, from a helper, or from a child process killed while
 * its store is open.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/StoreDump.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SaveFile.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(StoreDumpTest, EveryKeyWithItsTypeAndValueAsOneJsonObject) {
  test::TempDir dir;
  SettingsStore store(dir.path() / "settings.db");
  store.setInt("level", 3);
  store.setFloat("_money", 2.9f);
  store.setString("username", "Ana \"the\" Bold");
  store.setString("broken", std::string("\xff\xfe", 2));  // not UTF-8: shown, not fatal

  // Parsing the dump back proves that it is valid JSON. The library's own dump() throws on invalid
  // UTF-8 by default, so the "broken" value has to be dealt with before or during writing.
  const auto dump = nlohmann::json::parse(DumpStoreAsJson(store.entries()));
  EXPECT_EQ(dump["level"], nlohmann::json::parse(R"({"type": "int", "value": 3})"));
  EXPECT_EQ(dump["_money"]["type"], "float");
  EXPECT_EQ(dump["_money"]["value"].get<double>(), 2.9);  // the float's shortest text, not 2.9000000953674316
  EXPECT_EQ(dump["username"]["value"], "Ana \"the\" Bold");
  EXPECT_EQ(dump["broken"]["type"], "string");
  EXPECT_EQ(dump.size(), 4u);
}

TEST(StoreDumpTest, AnEmptyStoreIsAnEmptyObject) {
  // The braces matter: with parentheses this line would declare a function instead of a store.
  SettingsStore store{std::filesystem::path()};
  EXPECT_EQ(DumpStoreAsJson(store.entries()), "{}");
}

// The dump reads a save as it is: a damaged one is reported, not moved aside and replaced as the game
// itself would do.
TEST(StoreDumpTest, ReadingASavedStoreChangesNothingAndADamagedOneIsReported) {
  test::TempDir dir;
  const auto file = dir.path() / "settings.db";
  {
    // The inner scope destroys the store, so the read below meets a file that this test no longer
    // holds open.
    SettingsStore store(file);
    store.setInt("level", 7);
  }
  const auto entries = SettingsStore::ReadEntries(file);
  ASSERT_TRUE(entries);
  EXPECT_EQ(std::get<std::int32_t>(entries->at("level")), 7);

  {
    // Closed at the end of the scope, so the new bytes have replaced the save on disk before it is
    // read again.
    std::ofstream damaged(file, std::ios::binary | std::ios::trunc);
    damaged << "this is not a database, just some bytes that used to be one";
  }
  test::LogCapture log;
  EXPECT_FALSE(SettingsStore::ReadEntries(file));
  EXPECT_TRUE(log.contains("cannot be read"));
  // No file name may contain "unreadable", the mark of a save that was moved aside.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
  std::ifstream still(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(still)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("this is not a database", 0), 0u) << "the damaged file is left as it was";
  // Opening a database can create it, so a missing save must both fail to read and stay missing.
  EXPECT_FALSE(SettingsStore::ReadEntries(dir.path() / "missing.db"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.db"));
}

// Names only, without contents. A set makes two listings comparable whatever order the directory
// is walked in.
std::set<std::string> FileNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// The folder's name carries what a URI would read as its query and fragment.
TEST(StoreDumpTest, ReadingASaveCreatesNoJournalFilesBesideIt) {
  test::TempDir dir;
  // Put into a URI unescaped, "?" would start options such as mode=rwc, "#" would cut off the
  // rest, and "%41" would turn into "A".
  const auto folder = dir.path() / "odd ?mode=rwc&vfs=x #%41";
  std::filesystem::create_directory(folder);
  test::SaveFile::WriteTwoPages(folder / "settings.db");
  const auto before = FileNames(folder);
  const auto entries = SettingsStore::ReadEntries(folder / "settings.db");
  ASSERT_TRUE(entries);
  // The full number of keys shows that the right file was opened despite its odd folder name.
  EXPECT_EQ(entries->size(), static_cast<std::size_t>(test::SaveFile::kKeys));
  EXPECT_EQ(FileNames(folder), before);
}

TEST(StoreDumpTest, ASaveCutInTheMiddleOfAPageIsUnreadable) {
  test::TempDir dir;
  const auto file = dir.path() / "settings.db";
  test::SaveFile::WriteTwoPages(file);
  std::filesystem::resize_file(file, 6144);
  // Taken after the cut, so the comparison below judges the read alone.
  const std::string cut = test::SaveFile::Bytes(file);
  EXPECT_FALSE(SettingsStore::ReadEntries(file));
  // Compared inside EXPECT_TRUE so that a failure prints the message and not the raw bytes of both
  // files.
  EXPECT_TRUE(test::SaveFile::Bytes(file) == cut) << "the file was changed";
}

// A game killed before its save point leaves its last writes in the journal; they are part of the save.
TEST(StoreDumpTest, WritesStillInTheJournalOfAKilledGameAreRead) {
  test::TempDir dir;
  const auto file = dir.path() / "settings.db";
  int ready[2];
  // The pipe fixes the order: the child sends its byte only after setInt has returned, and the
  // parent waits for that byte, so the kill cannot come before the write.
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    SettingsStore store(file);
    store.setInt("level", 17);
    if (write(ready[1], "k", 1) != 1) _exit(2);
    // The child stays here until it is killed, so its store is never destroyed and never gets to
    // tidy up its files.
    for (;;) pause();
  }
  // With the parent's copy closed, a child that dies early makes the read return 0 and the test
  // fail, instead of blocking forever.
  close(ready[1]);
  char got = 0;
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  // SIGKILL only requests the end; waiting makes sure that the child and its open files are gone
  // before the folder is listed.
  waitpid(child, nullptr, 0);
  // Listed after the kill, so whatever files the child left count as part of the save and must
  // still be there after the read.
  const auto before = FileNames(dir.path());
  const auto entries = SettingsStore::ReadEntries(file);
  ASSERT_TRUE(entries);
  EXPECT_EQ(std::get<std::int32_t>(entries->at("level")), 17);
  EXPECT_EQ(FileNames(dir.path()), before);
}

// Main takes writable arguments, so they are held in named strings that live through the call. The
// count of 4 leaves out the closing null.
int RunStoreCommand(const std::filesystem::path& dataDir) {
  std::string program = "ramparto", command = "store", option = "--data-dir", folder = dataDir.string();
  char* argv[] = {program.data(), command.data(), option.data(), folder.data(), nullptr};
  return GameApp::Main(4, argv);
}

TEST(StoreDumpTest, TheStoreCommandFailsUnlessTheSaveCanBeReadWhole) {
  struct Case {
    const char* name;
    // Gets a data folder that exists and is empty, and brings it into the state under test.
    void (*prepare)(const std::filesystem::path& dataDir);
    bool ok;
  };
  const Case cases[] = {
      {"an intact save",
       [](const std::filesystem::path& d) { test::SaveFile::WriteTwoPages(d / "settings.db"); }, true},
      {"a save cut in the middle of a page",
       [](const std::filesystem::path& d) {
         test::SaveFile::WriteTwoPages(d / "settings.db");
         std::filesystem::resize_file(d / "settings.db", 6144);
       },
       false},
      {"no save", [](const std::filesystem::path&) {}, false},
      {"a data folder that is a file",
       [](const std::filesystem::path& d) {
         // Removing works because the folder is still empty; a plain file then takes over its
         // path.
         std::filesystem::remove(d);
         std::ofstream(d) << "x";
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const auto dataDir = dir.path() / "data";
    std::filesystem::create_directory(dataDir);
    c.prepare(dataDir);
    // Any code other than 0 counts as a failure; which one it is does not matter here.
    EXPECT_EQ(RunStoreCommand(dataDir) == 0, c.ok);
  }
}

}  // namespace
}  // namespace rp
