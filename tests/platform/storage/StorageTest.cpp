/*
 * Checks a file store that replaces files whole: a write either takes full effect or leaves the
 * old contents in place. The tests work on real files in a temporary folder and compare the result
 * a call returns with what can be read back afterwards. Failures come from a scoped fault object,
 * so setup writes that must succeed have to run before it is created. The last test uses no
 * injected faults; it kills a forked writer and carries the last number it saw from round to
 * round.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "platform/storage/Storage.h"
#include "support/TempFolder.h"

using platform::ScopedStorageFaults;
using platform::Storage;
using platform::StorageFaults;

namespace {

void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The bytes repeat every 251 positions, which divides no power of two. A block written at the
// wrong offset therefore shows up: shifted by 4096 bytes, it would be 80 steps out of phase (4096
// = 16 * 251 + 80).
std::string Pattern(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + static_cast<char>(i % 251));
  return bytes;
}

TEST(StorageTest, WriteThenReadGivesTheExactBytesAndLeavesNoTemporary) {
  TempFolder folder;
  const auto path = folder / "GameInfoData";
  // The explicit length keeps the bytes after the embedded zero; built from the pointer alone, the
  // string would stop at "a".
  const std::string binary("a\0b\n\xff", 5);
  ASSERT_TRUE(Storage::WriteFileAtomic(path, binary));
  EXPECT_EQ(Storage::ReadFile(path), binary);
  // Going from 5 bytes to 2 shows that no tail of the longer file survives.
  ASSERT_TRUE(Storage::WriteFileAtomic(path, "{}"));
  EXPECT_EQ(Storage::ReadFile(path), "{}");
  ASSERT_TRUE(Storage::WriteFileAtomic(path, ""));
  EXPECT_EQ(Storage::ReadFile(path), "");
  EXPECT_FALSE(Storage::Exists(Storage::TempPathFor(path)));
}

TEST(StorageTest, ReadFailuresAreValuesNamingTheFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "folder");
  WriteRaw(folder / "big", std::string(2000, 'x'));
  // The limit is inclusive: 1000 bytes pass a limit of 1000, while the 2000-byte file is refused.
  WriteRaw(folder / "exact", std::string(1000, 'x'));
  struct Case {
    std::string name;
    std::size_t limit;
    bool readable;
    std::string error;
  };
  const Case cases[] = {
      {"missing", Storage::kNoLimit, false, "No such file"},
      {"folder", Storage::kNoLimit, false, "not a regular file"},
      {"big", 1000, false, "larger than 1000 bytes"},
      {"exact", 1000, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bytes = Storage::ReadFile(folder / c.name, c.limit);
    EXPECT_EQ(bytes.Ok(), c.readable);
    if (c.readable) continue;
    EXPECT_NE(bytes.Error().find((folder / c.name).string()), std::string::npos) << bytes.Error();
    EXPECT_NE(bytes.Error().find(c.error), std::string::npos) << bytes.Error();
  }
}

TEST(StorageTest, AFailedWriteLeavesThePreviousFileByteIdentical) {
  struct Case {
    std::string name;
    StorageFaults faults;
    std::string error;
  };
  const Case cases[] = {
      {"disk full halfway", {.failWriteAt = 1}, "No space left"},
      {"disk full with short writes", {.failWriteAt = 1, .shortWrites = true}, "No space left"},
      {"fsync error", {.failFsync = true}, "Input/output error"},
      {"rename error", {.failRename = true}, "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto path = folder / "CarData";
    // Old and new contents differ in both length and seed, so a partial overwrite, a truncation or
    // a full replacement would each fail the comparison below.
    const std::string previous = Pattern(5000, 'a');
    ASSERT_TRUE(Storage::WriteFileAtomic(path, previous));
    platform::Result<void> written;
    {
      // Created after the setup write, so failWriteAt = 1 means the write under test. The block
      // keeps the faults away from the checks that follow, and the result is declared outside it
      // to outlive them.
      ScopedStorageFaults faults(c.faults);
      written = Storage::WriteFileAtomic(path, Pattern(9000, 'b'));
    }
    EXPECT_FALSE(written);
    EXPECT_NE(written.Error().find(c.error), std::string::npos) << written.Error();
    EXPECT_EQ(Storage::ReadFile(path), previous);
    EXPECT_FALSE(Storage::Exists(Storage::TempPathFor(path)));
  }
}

TEST(StorageTest, FailWriteAtCountsWholeFileWrites) {
  TempFolder folder;
  // The count runs over calls, not over the pieces of one file, and the fault fires once: writes 1
  // and 2 pass, 3 fails, 4 passes again.
  ScopedStorageFaults faults({.failWriteAt = 3});
  EXPECT_TRUE(Storage::WriteFileAtomic(folder / "a", "1"));
  EXPECT_TRUE(Storage::WriteFileAtomic(folder / "a", "2"));
  EXPECT_FALSE(Storage::WriteFileAtomic(folder / "a", "3"));
  EXPECT_TRUE(Storage::WriteFileAtomic(folder / "a", "4"));
  EXPECT_EQ(Storage::ReadFile(folder / "a"), "4");
}

TEST(StorageTest, ShortWritesAreContinuedUntilTheFileIsWhole) {
  TempFolder folder;
  const std::string bytes = Pattern(100000, 'c');
  // With no failure point set, a short write is not an error; the writer has to carry on from
  // where the last piece ended.
  ScopedStorageFaults faults({.shortWrites = true});
  ASSERT_TRUE(Storage::WriteFileAtomic(folder / "big", bytes));
  EXPECT_EQ(Storage::ReadFile(folder / "big"), bytes);
}

TEST(StorageTest, WritingIntoAMissingFolderFailsCleanly) {
  TempFolder folder;
  // A write does not create parent folders; the same call succeeds once the folder has been made
  // explicitly.
  const platform::Result<void> written = Storage::WriteFileAtomic(folder / "nowhere" / "PlayerData", "{}");
  EXPECT_FALSE(written);
  EXPECT_NE(written.Error().find("nowhere"), std::string::npos) << written.Error();
  ASSERT_TRUE(Storage::CreateDirectories(folder / "nowhere"));
  EXPECT_TRUE(Storage::WriteFileAtomic(folder / "nowhere" / "PlayerData", "{}"));
}

TEST(StorageTest, DeleteAndExists) {
  TempFolder folder;
  const auto path = folder / "RateData";
  EXPECT_FALSE(Storage::Exists(path));
  // Deleting something absent counts as success, so callers need no existence check first.
  EXPECT_TRUE(Storage::Delete(path));
  WriteRaw(path, "{}");
  EXPECT_TRUE(Storage::Exists(path));
  EXPECT_TRUE(Storage::Delete(path));
  EXPECT_FALSE(Storage::Exists(path));
  std::filesystem::create_directory(path);
  EXPECT_TRUE(Storage::Exists(path));
  // Exists accepts a folder but Delete refuses one, even when it is empty.
  EXPECT_FALSE(Storage::Delete(path));
}

TEST(StorageTest, MoveReplacesWhateverIsAtTheTarget) {
  TempFolder folder;
  WriteRaw(folder / "a", "new");
  WriteRaw(folder / "a.corrupt", "old");
  ASSERT_TRUE(Storage::Move(folder / "a", folder / "a.corrupt"));
  EXPECT_FALSE(Storage::Exists(folder / "a"));
  EXPECT_EQ(Storage::ReadFile(folder / "a.corrupt"), "new");
  // A folder standing where a file should be moves aside too, over an older file.
  std::filesystem::create_directories(folder / "b" / "inner");
  WriteRaw(folder / "b.corrupt", "older");
  // A plain POSIX rename will not put a directory over a regular file, so this case needs more
  // than that single call.
  ASSERT_TRUE(Storage::Move(folder / "b", folder / "b.corrupt"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "b.corrupt" / "inner"));
  EXPECT_FALSE(Storage::Move(folder / "missing", folder / "c"));
}

// A child saves numbered payloads in a loop and is killed at a random moment: the file
// must then hold one whole payload, never a torn or empty one, and never go backwards.
TEST(StorageTest, AKilledWriterNeverTearsTheFile) {
  const char* longTests = std::getenv("TIDECROSS_LONG_TESTS");
  // The null test comes first because the variable may be unset; a value other than "1" also gives
  // the short run.
  const int rounds = longTests && std::string(longTests) == "1" ? 2000 : 150;
  TempFolder folder;
  const auto path = folder / "CarData";
  // Each payload can be rebuilt from its leading number, so the reader needs no word from the
  // killed child. For n = 27 it starts with "27:" and its pattern is seeded with 'b'.
  auto payload = [](int n) {
    return std::to_string(n) + ":" + Pattern(20000, static_cast<char>('a' + n % 26)) + ":end";
  };
  // Gives the first round a whole file to find even if its child dies before finishing a write.
  ASSERT_TRUE(Storage::WriteFileAtomic(path, payload(0)));
  std::mt19937 random(12345);
  int last = 0;
  for (int round = 0; round < rounds; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop has no exit, so the child never returns into the test framework or runs the
      // TempFolder destructor, which belongs to the parent.
      for (int n = last + 1;; ++n) (void)Storage::WriteFileAtomic(path, payload(n));
    }
    ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child's end before reading matters: kill only sends the signal, and a write
    // could still be under way.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const auto bytes = Storage::ReadFile(path);
    ASSERT_TRUE(bytes) << bytes.Error();
    // atoi stops at the colon. An empty file would give 0 and then fail against payload(0).
    const int n = std::atoi(bytes->c_str());
    ASSERT_EQ(*bytes, payload(n)) << "round " << round;
    // Equality is allowed, since a child may be killed before it completes a single write.
    ASSERT_GE(n, last) << "round " << round;
    last = n;
  }
  // Without this the test could pass with every child killed too early to replace anything.
  EXPECT_GT(last, 0) << "the child never completed a write";
}

}  // namespace
