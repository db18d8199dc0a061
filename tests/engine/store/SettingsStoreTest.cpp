/*
 * Exercises a key-value store for ints, floats and strings that lives in memory and is backed by
 * an SQLite file. Most tests write through a store on a temporary folder, then look at the file
 * through a second store or through ReadEntries, which bypasses the memory of the first. Failures
 * are provoked for real, with killed processes, file modes, handle limits and refused writes.
 * Three outcomes are kept apart: a damaged file is set aside and replaced, an intact one that
 * cannot be written is played from memory and retried at checkpoint, and one that cannot be read
 * is left untouched.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <csignal>
#include <fstream>
#include <string>

#include <sqlite3.h>

#include "engine/store/SettingsStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SaveFile.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// The fixed name matters, because tests derive the journal names and the prefix of set-aside
// copies from it.
std::filesystem::path StoreFile(const test::TempDir& dir) {
  return dir.path() / "settings.db";
}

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
  // A fallback is returned only when the key is absent or of another type; a stored 3 wins over
  // the fallback 9.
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

TEST(SettingsStoreTest, AFloatThatIsNotFiniteIsNeverKeptAndLaterWritesStillReachTheFile) {
  test::TempDir dir;
  {
    SettingsStore store(StoreFile(dir));
    // The finite 5 is written first in each round, so the check shows that a refused value also
    // removes the old one instead of leaving it in place.
    for (const float odd : {std::nanf(""), INFINITY, -INFINITY}) {
      SCOPED_TRACE(odd);
      test::LogCapture log;
      store.setFloat("_money", 5.0f);
      store.setFloat("_money", odd);
      EXPECT_FALSE(store.hasKey("_money"));
      EXPECT_EQ(log.count("'_money' was given the float"), 1);
    }
    // One refused float must not count as a failed save: the store stays persistent and the next
    // write goes through.
    store.setInt("level", 4);
    EXPECT_TRUE(store.persistent()) << store.saveProblem();
  }
  // Read after the block has closed the store, so the result comes from the file and not from
  // memory.
  const auto saved = SettingsStore::ReadEntries(StoreFile(dir));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->count("_money"), 0u);
  EXPECT_EQ(std::get<std::int32_t>(saved->at("level")), 4);
}

// A save edited by another program can hold any SQLite value under any type code.
TEST(SettingsStoreTest, RowsThatHoldNoValueOfTheirTypeReadAsAbsentAndStayInTheFile) {
  struct Case {
    const char* key;
    const char* row;  // type, value
    bool kept;
  };
  // SQLite reads 1e999 as infinity, while 1e300 is a finite double that no float can hold.
  // 4294967296 is 2^32, too large for 32 bits. A whole number under the float code is accepted, as
  // 3 becomes 3.0, but 7.5 under the int code is not cut to 7.
  const Case cases[] = {
      {"int", "0, 7", true},
      {"intAsText", "0, 'seven'", false},
      {"intAsReal", "0, 7.5", false},
      {"intOver32Bits", "0, 4294967296", false},
      {"intBlob", "0, x'00ff'", false},
      {"float", "1, 2.5", true},
      {"floatWhole", "1, 3", true},
      {"floatInfinite", "1, 1e999", false},
      {"floatOverFloatRange", "1, 1e300", false},
      {"floatAsText", "1, 'NaN'", false},
      {"text", "2, 'Ana'", true},
      {"textAsNumber", "2, 12", false},
      {"unknownType", "9, 1", false},
  };
  test::TempDir dir;
  { SettingsStore create(StoreFile(dir)); }
  // The store above has made the table and closed again. The rows go in through SQLite directly,
  // since the typed setters could not produce these mismatches.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile(dir).c_str(), &db), SQLITE_OK);
  for (const Case& c : cases) {
    const std::string sql = "INSERT INTO settings VALUES('" + std::string(c.key) + "', " + c.row + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  sqlite3_close(db);

  // Capturing starts before the store opens, so that warnings given while it loads are counted
  // too.
  test::LogCapture log;
  SettingsStore store(StoreFile(dir));
  EXPECT_TRUE(store.persistent());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.hasKey(c.key), c.kept);
    EXPECT_EQ(log.count("key '" + std::string(c.key) + "' holds no value"), c.kept ? 0 : 1);
  }
  EXPECT_FLOAT_EQ(store.getFloat("floatWhole"), 3.0f);
  store.setInt("level", 1);
  const auto saved = SettingsStore::ReadEntries(StoreFile(dir));
  ASSERT_TRUE(saved);
  // Four of the rows are kept and "level" is the fifth entry. ReadEntries leaves out the same rows
  // that the store reports as absent.
  EXPECT_EQ(saved->size(), 5u) << "nothing was written over";
}

TEST(SettingsStoreTest, AKeyReadThroughAnotherTypeWarnsOncePerKey) {
  SettingsStore store{std::filesystem::path()};
  store.setFloat("level", 3.0f);
  test::LogCapture log;
  EXPECT_EQ(store.getInt("level", 7), 7);
  EXPECT_EQ(store.getString("level"), "");
  EXPECT_EQ(store.getFloat("level"), 3.0f);
  EXPECT_EQ(log.count("'level' holds a float where an int is read"), 1);
  // The int read warned, the string read of the same key stayed silent because that key had
  // already been reported, and the float read was of the right type. One line in all is therefore
  // expected.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SettingsStoreTest, ValuesSurviveReopeningExactly) {
  test::TempDir dir;
  // Pasted into a statement, this key would end the string literal and run the rest as SQL. It has
  // to come back unchanged as an ordinary key.
  const std::string hostile = "x'); DROP TABLE settings; --";
  {
    SettingsStore store(StoreFile(dir));
    // 16777216 is 2^24, where floats stop holding every whole number, and 0.1f has no exact binary
    // form. Both are compared for equality, so a round trip through rounded text would fail.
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
  // Five keys were written and one deleted, which leaves four.
  EXPECT_EQ(reopened.entries().size(), 4u);
}

TEST(SettingsStoreTest, AWriteThatReturnedSurvivesAKill) {
  test::TempDir dir;
  // The pipe orders the two processes: the child sends a byte only after both setters have
  // returned, and the parent kills it only after receiving that byte.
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
    // Leaves with _exit so that the forked copy runs no exit handlers of the test program.
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    for (;;) pause();  // killed here, with no chance to close or checkpoint
  }
  // With the parent's write end closed, a child that dies early makes the read return 0 instead of
  // blocking forever.
  close(ready[1]);
  char got = 0;
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Makes sure the child ended by the signal; one that left through _exit(2) would not test a
  // kill.
  ASSERT_TRUE(WIFSIGNALED(status));

  SettingsStore reopened(StoreFile(dir));
  EXPECT_EQ(reopened.getFloat("_money"), 1234.5f);
  EXPECT_EQ(reopened.getInt("level"), 17);
}

// Only what SQLite proves damaged is set aside; it is kept byte for byte, never deleted.
TEST(SettingsStoreTest, ADamagedSaveIsKeptAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
  };
  // The first file is 8192 bytes, two pages of 4096, and is cut to 6144, one and a half. The
  // second does not begin with the header that SQLite expects.
  const Case cases[] = {
      {"a save cut in the middle of a page",
       [](const std::filesystem::path& file) {
         test::SaveFile::WriteTwoPages(file);
         ASSERT_EQ(std::filesystem::file_size(file), 8192u);
         std::filesystem::resize_file(file, 6144);
       }},
      {"a file that is not a database",
       [](const std::filesystem::path& file) {
         std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a') << "this is not a database";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    c.damage(StoreFile(dir));
    // Taken before the store opens the file, as the reference for the copy set aside.
    const std::string damaged = test::SaveFile::Bytes(StoreFile(dir));
    test::LogCapture log;
    {
      SettingsStore store(StoreFile(dir));
      EXPECT_TRUE(store.persistent());
      EXPECT_TRUE(store.entries().empty());
      EXPECT_TRUE(log.contains("damaged"));
      EXPECT_TRUE(store.saveProblem().empty());
      // Comparing inside EXPECT_TRUE keeps a failure from printing both files in full.
      EXPECT_TRUE(test::SaveFile::Bytes(store.damagedCopy()) == damaged) << "the damaged save was changed";
      EXPECT_EQ(store.damagedCopy().parent_path(), dir.path());
      store.setInt("level", 2);
    }
    // Still one copy after the fresh store has written and closed. Reopening then finds level 2
    // under the original name, so the new store was really on disk.
    EXPECT_EQ(test::SaveFile::CountStartingWith(dir.path(), "settings.db.unreadable-"), 1);
    SettingsStore reopened(StoreFile(dir));
    EXPECT_EQ(reopened.getInt("level"), 2);
  }
}

// A directory where SQLite wants its journal or its shared-memory file: the save cannot be written,
// but it is intact and can be read, so the game plays on from it and saves it once it can again.
TEST(SettingsStoreTest, AnIntactSaveThatCannotBeWrittenIsPlayedFromMemoryAndSavedLater) {
  for (const char* blocked : {"-wal", "-shm"}) {
    SCOPED_TRACE(blocked);
    test::TempDir dir;
    test::SaveFile::WriteTwoPages(StoreFile(dir));
    const std::string intact = test::SaveFile::Bytes(StoreFile(dir));
    // SQLite needs a regular file at this path, and a directory of the same name makes opening it
    // for writing fail while the save itself stays whole.
    const std::filesystem::path blocker = StoreFile(dir).string() + blocked;
    std::filesystem::create_directory(blocker);
    {
      SettingsStore store(StoreFile(dir));
      EXPECT_FALSE(store.persistent());
      EXPECT_FALSE(store.saveProblem().empty());
      EXPECT_TRUE(store.damagedCopy().empty());
      EXPECT_EQ(store.getInt("level"), 7);
      EXPECT_EQ(store.getString("username"), "Ana");
      // One change and one deletion are made while blocked, because both have to reach the file
      // later.
      store.setInt("level", 8);
      store.deleteKey("filler0");
      store.checkpoint();  // still blocked: nothing is lost and nothing half-written
      EXPECT_FALSE(store.persistent());
      EXPECT_TRUE(test::SaveFile::Bytes(StoreFile(dir)) == intact) << "the file was changed";
      EXPECT_EQ(test::SaveFile::CountStartingWith(dir.path(), "settings.db.unreadable-"), 0);

      // With the obstacle gone, the same store object recovers at its next checkpoint; it does not
      // have to be reopened.
      std::filesystem::remove(blocker);
      store.checkpoint();
      EXPECT_TRUE(store.persistent());
      EXPECT_TRUE(store.saveProblem().empty());
    }
    SettingsStore reopened(StoreFile(dir));
    EXPECT_EQ(reopened.getInt("level"), 8);
    EXPECT_EQ(reopened.getString("username"), "Ana");
    EXPECT_FALSE(reopened.hasKey("filler0"));
    // Only "filler0" is missing, so the late save carried the deletion over and lost none of the
    // untouched keys.
    EXPECT_EQ(reopened.entries().size(), static_cast<std::size_t>(test::SaveFile::kKeys - 1));
  }
}

// What a player without write access meets (run as a plain user: root ignores file modes).
TEST(SettingsStoreTest, AnIntactSaveThePlayerMayNotWriteIsReadAndLeftAlone) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    void (*restrict)(const fs::path& folder, const fs::path& file);
  };
  // The child may run as another user, hence the bits for others. A read-only folder stops SQLite
  // from creating its journal beside the save. The other two cases open the folder to everyone, so
  // that the mode of the save or of the journal is the only obstacle.
  const Case cases[] = {
      {"a read-only folder",
       [](const fs::path& folder, const fs::path&) {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
       }},
      {"a read-only save",
       [](const fs::path& folder, const fs::path& file) {
         fs::permissions(folder, fs::perms::all);
         fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);
       }},
      {"a journal the player cannot open",
       [](const fs::path& folder, const fs::path& file) {
         fs::permissions(folder, fs::perms::all);
         fs::permissions(file, fs::perms::all);
         const fs::path journal = file.string() + "-wal";
         std::ofstream{journal};
         fs::permissions(journal, fs::perms::none);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    // The modes are changed on a subfolder, which leaves the temporary folder itself under the
    // test's control.
    const fs::path folder = dir.path() / "data";
    fs::create_directory(folder);
    const fs::path file = folder / "settings.db";
    test::SaveFile::WriteTwoPages(file);
    const std::string intact = test::SaveFile::Bytes(file);
    c.restrict(folder, file);
    const std::string seen = test::ChildProcess::Run({.asPlainUser = true}, [&] {
      SettingsStore store(file);
      // Put together before the write below, so it describes the store as it was opened. The write
      // and the checkpoint then try to alter the file, which the parent compares afterwards.
      std::string result =
          "level " + std::to_string(store.getInt("level")) + (store.persistent() ? " saved" : " not saved");
      store.setInt("level", 9);
      store.checkpoint();
      return result;
    });
    // Modes are restored before the skip, because GTEST_SKIP returns from the test at once.
    fs::permissions(folder, fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    if (test::ChildProcess::Skipped(seen)) GTEST_SKIP() << seen;
    EXPECT_EQ(seen, "level 7 not saved");
    EXPECT_TRUE(test::SaveFile::Bytes(file) == intact) << "the file was changed";
    EXPECT_EQ(test::SaveFile::CountStartingWith(folder, "settings.db.unreadable-"), 0);
  }
}

// `ulimit -n 5` leaves a game two free handles: enough to read the file with one, never to open it for
// writing with three. The child has its pipe on 3, so a limit of 6 leaves it the same two.
TEST(SettingsStoreTest, WithNoFileHandlesToSpareTheSaveIsReadAndLeftAlone) {
  test::TempDir dir;
  test::SaveFile::WriteTwoPages(StoreFile(dir));
  const std::string intact = test::SaveFile::Bytes(StoreFile(dir));
  const std::string seen = test::ChildProcess::Run({.openFiles = 6}, [&] {
    SettingsStore store(StoreFile(dir));
    // saveProblem carries the system's own text for the error, which the parent compares word for
    // word.
    std::string result = "level " + std::to_string(store.getInt("level")) + ": " + store.saveProblem();
    store.setInt("level", 9);
    store.checkpoint();
    return result;
  });
  if (test::ChildProcess::Skipped(seen)) GTEST_SKIP() << seen;
  EXPECT_EQ(seen, "level 7: Too many open files");
  EXPECT_TRUE(test::SaveFile::Bytes(StoreFile(dir)) == intact) << "the file was changed";
  EXPECT_EQ(test::SaveFile::CountStartingWith(dir.path(), "settings.db.unreadable-"), 0);
  // Opened in the parent, which has its normal handle limit. The 9 existed only in the child's
  // memory, so the file still says 7.
  SettingsStore reopened(StoreFile(dir));
  EXPECT_EQ(reopened.getInt("level"), 7);
}

TEST(SettingsStoreTest, AWriteTheDiskRefusesIsKeptAndSavedAtTheNextSavePoint) {
  test::TempDir dir;
  SettingsStore store(StoreFile(dir));
  store.setInt("level", 3);
  // Brings the 3 into the file before the disk fills up, giving the later comparison a known old
  // value.
  store.checkpoint();
  // Stands in for a full disk until it is lifted.
  test::FileSizeLimit full(0);
  ASSERT_TRUE(full.active());
  store.setInt("level", 4);
  store.setFloat("_money", 50.0f);
  // A refused write still changes the value in memory, so the running game sees 4 while the file
  // holds 3.
  EXPECT_EQ(store.getInt("level"), 4);
  EXPECT_FALSE(store.persistent());
  EXPECT_FALSE(store.saveProblem().empty());
  store.checkpoint();  // the disk is still full
  EXPECT_FALSE(store.persistent());
  full.lift();
  // Lifting the limit writes nothing by itself; the pending values wait for the next checkpoint.
  EXPECT_EQ(std::get<std::int32_t>(SettingsStore::ReadEntries(StoreFile(dir))->at("level")), 3);

  store.checkpoint();
  EXPECT_TRUE(store.persistent());
  EXPECT_TRUE(store.saveProblem().empty());
  const auto saved = SettingsStore::ReadEntries(StoreFile(dir));
  ASSERT_TRUE(saved);
  EXPECT_EQ(std::get<std::int32_t>(saved->at("level")), 4);
  EXPECT_EQ(std::get<float>(saved->at("_money")), 50.0f);
}

// A killed game left its last writes in the journal, and the two handles left are too few to read
// through it: what the save holds is unknown, so nothing of this run may be written into it, even
// once the file could be opened again.
TEST(SettingsStoreTest, ASaveThatCannotBeReadIsNeverWrittenOver) {
  test::TempDir dir;
  test::SaveFile::WriteTwoPages(StoreFile(dir));
  const std::string killed = test::ChildProcess::Run({}, [&]() -> std::string {
    // A second fork inside the child, so that the process that kills itself is not the one
    // reporting the result. SIGKILL runs no destructor, which leaves level 17 in the journal.
    if (fork() == 0) {
      SettingsStore store(StoreFile(dir));
      store.setInt("level", 17);
      raise(SIGKILL);
    }
    int status = 0;
    wait(&status);
    return WIFSIGNALED(status) ? "killed" : "not killed";
  });
  ASSERT_EQ(killed, "killed");
  const std::string seen = test::ChildProcess::Run({.openFiles = 6}, [&] {
    SettingsStore store(StoreFile(dir));
    std::string result = "level " + std::to_string(store.getInt("level"));
    // Values such as a game would write on finding no save. Reaching the file, they would replace
    // level 17 with 0.
    store.setInt("level", 0);
    store.setInt("firstStart", 1);
    // Raises the soft limit to the hard one, which a process may do without privileges. The
    // checkpoint below then fails to write because the store refuses, not because handles are
    // short.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    store.checkpoint();
    return result + (store.persistent() ? ", saved" : ", not saved");
  });
  if (test::ChildProcess::Skipped(seen)) GTEST_SKIP() << seen;
  // Level 0 is the answer for an absent key, as nothing could be loaded. Unlike a save that was
  // read but could not be written, this one is not retried at the checkpoint.
  EXPECT_EQ(seen, "level 0, not saved");
  const auto saved = SettingsStore::ReadEntries(StoreFile(dir));
  ASSERT_TRUE(saved);
  // With enough handles, the read goes through the journal and finds the last write of the killed
  // process.
  EXPECT_EQ(std::get<std::int32_t>(saved->at("level")), 17);
  EXPECT_FALSE(saved->count("firstStart"));
  EXPECT_EQ(test::SaveFile::CountStartingWith(dir.path(), "settings.db.unreadable-"), 0);
}

TEST(SettingsStoreTest, ABatchReachesTheFileWholeOrNotAtAll) {
  test::TempDir dir;
  SettingsStore store(StoreFile(dir));
  store.setFloat("_money", 100.0f);
  store.setInt("level", 3);
  // Reads the file each time, since getInt would show the new value from memory even inside a
  // batch.
  const auto level = [&] {
    return std::get<std::int32_t>(SettingsStore::ReadEntries(StoreFile(dir))->at("level"));
  };

  store.beginBatch();
  store.setFloat("_money", 175.0f);
  // Batches nest, and only the end of the outermost one writes. After the inner end the file still
  // has level 3.
  store.beginBatch();
  store.setInt("level", 4);
  store.endBatch();
  EXPECT_EQ(level(), 3) << "an inner batch writes nothing";
  store.endBatch();
  EXPECT_EQ(level(), 4);
  EXPECT_EQ(std::get<float>(SettingsStore::ReadEntries(StoreFile(dir))->at("_money")), 175.0f);

  test::FileSizeLimit full(0);
  ASSERT_TRUE(full.active());
  // Same kind of batch on a full disk. Neither value may arrive alone, so the file must keep the
  // earlier pair, 175 and level 4.
  store.beginBatch();
  store.setFloat("_money", 250.0f);
  store.setInt("level", 5);
  store.endBatch();
  EXPECT_FALSE(store.persistent());
  full.lift();
  EXPECT_EQ(level(), 4);
  EXPECT_EQ(std::get<float>(SettingsStore::ReadEntries(StoreFile(dir))->at("_money")), 175.0f);
  // The whole failed batch is still pending in memory, and the checkpoint brings both values over.
  store.checkpoint();
  EXPECT_EQ(level(), 5);
  EXPECT_EQ(std::get<float>(SettingsStore::ReadEntries(StoreFile(dir))->at("_money")), 250.0f);
}

TEST(SettingsStoreTest, AFolderThatCannotHoldTheStoreFallsBackToMemory) {
  test::TempDir dir;
  const auto blocker = dir.path() / "file";
  std::ofstream(blocker) << "x";
  test::LogCapture log;
  // No folder can be created below a regular file, so the system answers "Not a directory". The
  // store still works, but in memory only.
  SettingsStore store(blocker / "settings.db");  // a parent that is a file
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.saveProblem(), "Not a directory");
  store.setInt("level", 1);
  EXPECT_EQ(store.getInt("level"), 1);
  EXPECT_TRUE(log.contains("cannot be written (Not a directory)"));
}

TEST(SettingsStoreTest, PrefsFacadeUsesTheEnginesStore) {
  test::TestWorld world;
  PlayerPrefs::SetInt("SOUND_KEY", 0);
  EXPECT_EQ(PlayerPrefs::GetInt("SOUND_KEY", 1), 0);
  // Never set so far, so the fallback 1 comes back. This is what makes the later 0 recognisable as
  // a stored value.
  EXPECT_EQ(PlayerPrefs::GetInt("MUSIC_KEY", 1), 1);
  {
    // Holds the batch open for the length of this scope. Inside it the new value can be read back,
    // but the file does not have the key yet.
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetInt("MUSIC_KEY", 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MUSIC_KEY", 1), 0);
    EXPECT_FALSE(SettingsStore::ReadEntries(world.dataDir() / "settings.db")->count("MUSIC_KEY"));
  }
  // Leaving the scope ended the batch and wrote it, before any save point was asked for.
  EXPECT_TRUE(SettingsStore::ReadEntries(world.dataDir() / "settings.db")->count("MUSIC_KEY"));
  world.engine().savePoint();
  EXPECT_TRUE(std::filesystem::exists(world.dataDir() / "settings.db"));
}

}  // namespace
}  // namespace rp
