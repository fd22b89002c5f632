/*
 * Checks an event store kept in a SQLite file and the text report made from it. Many tests write
 * through a store, close it by leaving a block, then open the file again or query it with plain
 * SQLite, so they judge what reached the disk. The fixture shares one temporary path and a manual
 * clock, which makes the expected times exact. Other tests cover the limit on kept events, damaged
 * or foreign files that are moved aside, and a writer process killed in the middle of its loop.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/analytics/AnalyticsReport.h"
#include "platform/analytics/AnalyticsStore.h"
#include "platform/storage/Storage.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// A wall clock that moves only when told to.
struct ManualWallClock {
  // Midnight of 2 January 2027 plus nine hours, which the store writes as
  // 2027-01-02T09:00:00.000Z.
  std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::January / 2 / 2027} + 9h;
  // The callback reads now at each call, so moving it between two events changes just the later
  // time. It captures this, so the clock has to outlive the stores that use it.
  AnalyticsStore::Options Options(std::size_t maxEvents = AnalyticsStore::kDefaultMaxEvents) {
    return {[this] { return now; }, maxEvents};
  }
};

class AnalyticsStoreTest : public ::testing::Test {
 protected:
  // The path stays the same, so a further call in a test opens the same file as a new session. A
  // failed open gives null, which callers can assert on.
  std::unique_ptr<AnalyticsStore> OpenStore(std::size_t maxEvents = AnalyticsStore::kDefaultMaxEvents) {
    Result<std::unique_ptr<AnalyticsStore>> store = AnalyticsStore::Open(path_, clock_.Options(maxEvents));
    EXPECT_TRUE(store.Ok()) << store.Error();
    return store.Ok() ? std::move(store).Value() : nullptr;
  }
  std::vector<std::string> Names(const AnalyticsStore& store) {
    std::vector<std::string> names;
    // Kept in a local first, so that the loop does not run over storage belonging to a temporary
    // Result.
    const std::vector<StoredEvent> events = store.EventsAfter(0).Value();
    for (const StoredEvent& event : events) names.push_back(event.name);
    return names;
  }
  // One value straight from the file, as another reader would see it.
  std::string QueryText(const char* sql) {
    sqlite3* db = nullptr;
    // Opening read-only does not create a missing file, so a store that was never written shows up
    // as a failure here.
    EXPECT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    std::string text = "<no row>";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      // The text belongs to the statement, so it is copied into a string before the finalize
      // below.
      text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
  }

  TempFolder folder_;
  std::filesystem::path path_ = folder_ / "Analytics.db";
  ManualWallClock clock_;
};

TEST_F(AnalyticsStoreTest, NamesAreStoredVerbatim) {
  // These names would break if they were pasted into SQL, used as a format string, cut at a fixed
  // length or treated as ASCII. The last one holds a NUL after three characters. Its length of 10
  // is passed explicitly, since otherwise the string would end at "nul".
  const std::vector<std::string> names = {
      "Language0",
      "say \"hi\" it's",
      "100% of %s %d",
      std::string(1024, 'x'),
      "خريطة_Map 地图 🚗",
      "'); DROP TABLE events; --",
      std::string("nul\0inside", 10),
  };
  {
    auto store = OpenStore();
    for (const std::string& name : names) ASSERT_TRUE(store->AddEvent(name).Ok());
    ASSERT_TRUE(store->Commit().Ok());
  }
  auto reopened = OpenStore();
  EXPECT_EQ(Names(*reopened), names);
}

TEST_F(AnalyticsStoreTest, EventsCarryTheirSessionSequenceTimeAndParameters) {
  {
    auto store = OpenStore();
    // Commit is not called in this block, yet both events must be in the file when the next store
    // opens, so closing a store also commits.
    ASSERT_TRUE(store->AddEvent("A", {{"score", 3}}).Ok());
    clock_.now += 1500ms;
    ASSERT_TRUE(store->AddEvent("B").Ok());
  }
  auto second = OpenStore();
  ASSERT_TRUE(second->AddEvent("C").Ok());
  const std::vector<StoredEvent> events = second->EventsAfter(0).Value();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].parameters, R"({"score":3})");
  EXPECT_EQ(events[1].parameters, "{}");
  EXPECT_EQ(events[0].utc, "2027-01-02T09:00:00.000Z");
  EXPECT_EQ(events[1].utc, "2027-01-02T09:00:01.500Z");
  EXPECT_EQ(events[0].session, events[1].session);
  EXPECT_EQ(events[2].session, second->Session());
  EXPECT_NE(events[2].session, events[0].session);
  EXPECT_EQ(events[0].sequence, 1);
  EXPECT_EQ(events[1].sequence, 2);
  EXPECT_EQ(events[2].sequence, 1);  // a new session counts from 1 again
  // Ids keep growing across sessions, while sequence starts over, so the id is what orders the
  // whole store.
  EXPECT_LT(events[1].id, events[2].id);
  // The given id is itself excluded: asking for events after B returns C alone.
  EXPECT_EQ(second->EventsAfter(events[1].id).Value().size(), 1u);
  EXPECT_EQ(second->LastEventId().Value(), events[2].id);
}

TEST_F(AnalyticsStoreTest, ParametersMustBeAnObject) {
  auto store = OpenStore();
  // An array and a bare number are valid JSON but not objects. The whole event is refused, so its
  // name must not be stored either.
  EXPECT_FALSE(store->AddEvent("A", nlohmann::json::array({1, 2})).Ok());
  EXPECT_FALSE(store->AddEvent("A", 5).Ok());
  EXPECT_TRUE(Names(*store).empty());
}

TEST_F(AnalyticsStoreTest, OnlyTheNewestEventsAreKept) {
  // With a limit of 5, events 0 to 7 lose 0, 1 and 2. Adding "8" then drops "3", so the limit
  // holds for later commits too.
  auto store = OpenStore(/*maxEvents=*/5);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(store->AddEvent(std::to_string(i)).Ok());
  ASSERT_TRUE(store->Commit().Ok());
  EXPECT_EQ(Names(*store), (std::vector<std::string>{"3", "4", "5", "6", "7"}));
  ASSERT_TRUE(store->AddEvent("8").Ok());
  ASSERT_TRUE(store->Commit().Ok());
  EXPECT_EQ(Names(*store), (std::vector<std::string>{"4", "5", "6", "7", "8"}));
}

TEST_F(AnalyticsStoreTest, UserValuesKeepTheLatestAndTransactionsTheirAmount) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store->SetUserValue("userId", "first").Ok());
    ASSERT_TRUE(store->SetUserValue("userId", "second").Ok());
    ASSERT_TRUE(store->AddTransaction("coins_100", 0.99, "USD").Ok());
  }
  // If both values had been kept, group_concat would return them joined as "first,second". Getting
  // "second" alone proves that the key has one row.
  EXPECT_EQ(QueryText("SELECT group_concat(value) FROM user_values WHERE key = 'userId'"), "second");
  EXPECT_EQ(QueryText("SELECT product_id || ' ' || amount || ' ' || currency FROM transactions"),
            "coins_100 0.99 USD");
  // The clock never moved, so the end written when the store closed equals the start time.
  EXPECT_EQ(QueryText("SELECT ended_utc FROM sessions"), "2027-01-02T09:00:00.000Z");
}

// The label also becomes the last part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct DamageCase {
  const char* label;
  std::string bytes;  // empty: a valid SQLite file of another program
};

class AnalyticsStoreDamageTest : public AnalyticsStoreTest,
                                 public ::testing::WithParamInterface<DamageCase> {};

TEST_P(AnalyticsStoreDamageTest, DamagedFileIsSetAsideAndANewStoreStarts) {
  const DamageCase& damage = GetParam();
  if (damage.bytes.empty()) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // A table of another program makes this a sound SQLite file that still is not an analytics
    // store.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(text TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  } else {
    ASSERT_TRUE(Storage::WriteFileAtomic(path_, damage.bytes).Ok());
  }
  // Read before the store opens, to prove later that setting the file aside left its bytes
  // unchanged.
  const std::string before = Storage::ReadFile(path_).Value();
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->SetAside(), folder_ / "Analytics.db.corrupt");
    ASSERT_TRUE(store->AddEvent("after").Ok());
  }
  // The comparison sits inside EXPECT_TRUE, so a mismatch prints a short message and not the
  // binary contents.
  EXPECT_TRUE(Storage::ReadFile(folder_ / "Analytics.db.corrupt").Value() == before) << "bytes changed";
  EXPECT_EQ(Names(*OpenStore()), std::vector<std::string>{"after"});
}

// Builds the 16-byte mark of a SQLite file, 15 characters and a NUL, followed by 4096 bytes that
// make no valid header. The NUL is appended separately because a string built from a literal stops
// before it. The file therefore passes a look at its mark and fails later.
std::string DamagedHeader() {
  std::string bytes = "SQLite format 3";
  bytes.push_back('\0');
  bytes += std::string(4096, '\xEE');
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(Files, AnalyticsStoreDamageTest,
                         ::testing::Values(DamageCase{"text", "not a database at all, just words\n"},
                                           DamageCase{"header", DamagedHeader()}, DamageCase{"foreign", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnalyticsStoreTest, AnEarlierSetAsideFileIsNeverOverwritten) {
  ASSERT_TRUE(Storage::WriteFileAtomic(path_, "first damage").Ok());
  // The store is a temporary and closes at the end of this statement, so the new file can be
  // deleted and damaged again.
  ASSERT_NE(OpenStore(), nullptr);
  ASSERT_TRUE(Storage::Delete(path_).Ok());
  ASSERT_TRUE(Storage::WriteFileAtomic(path_, "second damage").Ok());
  auto store = OpenStore();
  EXPECT_EQ(store->SetAside(), folder_ / "Analytics.db.corrupt.2");
  EXPECT_EQ(Storage::ReadFile(folder_ / "Analytics.db.corrupt").Value(), "first damage");
  EXPECT_EQ(Storage::ReadFile(folder_ / "Analytics.db.corrupt.2").Value(), "second damage");
}

TEST_F(AnalyticsStoreTest, AFolderThatCannotHoldAStoreFailsWithoutMovingAnything) {
  const std::filesystem::path missing = folder_ / "no" / "such" / "folder" / "Analytics.db";
  Result<std::unique_ptr<AnalyticsStore>> store = AnalyticsStore::Open(missing, clock_.Options());
  // A missing folder is a failure to open, not damage, so Open must return an error and leave no
  // ".corrupt" file.
  ASSERT_FALSE(store.Ok());
  EXPECT_NE(store.Error().find("Analytics.db"), std::string::npos) << store.Error();
  EXPECT_FALSE(Storage::Exists(missing.string() + ".corrupt"));
}

// A child commits one event per round and reports each commit through a pipe; it is killed
// with SIGKILL in the middle of its loop. Every event it reported must be there, in order.
TEST_F(AnalyticsStoreTest, AKilledWriterLeavesEveryCommittedEvent) {
  const bool longRun = std::getenv("TIDECROSS_LONG_TESTS") != nullptr;
  // The environment variable raises the run from 300 commits to 20000.
  const int killAfter = longRun ? 20000 : 300;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    // The child opens its own store after the fork, and the parent opens one after the child has
    // ended, since a SQLite connection must not be carried across a fork.
    auto store = AnalyticsStore::Open(path_);
    // Leaving through _exit skips the test framework's cleanup in the copied process. The codes 2,
    // 3 and 4 tell a failed open, a failed commit and a failed pipe write apart.
    if (!store) _exit(2);
    for (int i = 0;; ++i) {
      if (!(*store)->AddEvent("e" + std::to_string(i), {{"i", i}}).Ok() || !(*store)->Commit().Ok()) _exit(3);
      // The number is sent after Commit has succeeded, so whatever the parent reads is already
      // committed.
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  // The parent must drop its own write end, otherwise read would wait forever if the child died
  // early.
  close(fds[1]);
  int committed = -1;
  // Reading stops once the last wanted number has arrived, 299 for 300 rounds, or when the pipe
  // ends.
  while (committed + 1 < killAfter && read(fds[0], &committed, sizeof committed) == sizeof committed) {
  }
  kill(child, SIGKILL);
  int status = 0;
  // Waiting makes sure that the child is gone, and its file locks with it, before the store is
  // opened.
  waitpid(child, &status, 0);
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);
  ASSERT_EQ(committed + 1, killAfter);

  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  // A store left behind by a killed writer has to be recovered and must not be set aside as
  // damaged.
  EXPECT_TRUE(store->SetAside().empty());
  const std::vector<std::string> names = Names(*store);
  // The child may have committed more than the parent had read, so extra events are allowed, but
  // they must continue the numbering without a gap.
  ASSERT_GE(names.size(), static_cast<std::size_t>(killAfter));
  for (int i = 0; i < static_cast<int>(names.size()); ++i) ASSERT_EQ(names[i], "e" + std::to_string(i));
}

TEST_F(AnalyticsStoreTest, ReportListsSessionsCountsAndTheLastFiftyEvents) {
  {
    auto store = OpenStore();
    // Multiples of 3 give 20 taps, and the other 40 events are swipes. The report lists the larger
    // count first.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(store->AddEvent(i % 3 == 0 ? "Tap" : "Swipe").Ok());
  }
  {
    auto store = OpenStore();
    ASSERT_TRUE(store->AddEvent("Last", {{"k", 1}}).Ok());
  }
  std::ostringstream out;
  ASSERT_TRUE(WriteAnalyticsReport(path_, out).Ok());
  const std::string report = out.str();
  EXPECT_NE(report.find("#1  2027-01-02T09:00:00.000Z .. 2027-01-02T09:00:00.000Z  60 events"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("#2  2027-01-02T09:00:00.000Z .. 2027-01-02T09:00:00.000Z  1 events"),
            std::string::npos);
  EXPECT_NE(report.find("        40  Swipe\n        20  Tap\n         1  Last\n"), std::string::npos)
      << report;
  const std::string recent = report.substr(report.find("Last 50 events\n"));
  // One heading line plus 50 events make 51 line ends.
  EXPECT_EQ(std::count(recent.begin(), recent.end(), '\n'), 51);
  // The + 3 steps over the line end and a two-space indent to the start of the first event.
  EXPECT_EQ(recent.find("#1.12 "), recent.find('\n') + 3);  // 61 stored: the oldest shown is the 12th
  EXPECT_NE(recent.find("#2.1  2027-01-02T09:00:00.000Z  Last  {\"k\":1}\n"), std::string::npos);
}

TEST_F(AnalyticsStoreTest, ReportOnAMissingStoreFailsAndCreatesNothing) {
  std::ostringstream out;
  // No store has been opened at this path, and asking for a report must not create one.
  Result<void> report = WriteAnalyticsReport(path_, out);
  EXPECT_FALSE(report.Ok());
  EXPECT_NE(report.Error().find("no analytics store"), std::string::npos);
  EXPECT_FALSE(Storage::Exists(path_));
}

}  // namespace
}  // namespace platform
