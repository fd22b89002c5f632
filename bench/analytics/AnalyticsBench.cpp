// What an analytics event costs. SendEvent with the frame's commit (16 events a frame, the
// engine store in a temporary folder) is reported against pushing the same events into a
// vector; the store's events per second (1000 to a transaction) against raw sqlite3 inserts
// of the same rows in one transaction. Both baselines are measured in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/RatioReporter.h"
#include "platform/analytics/AnalyticsStore.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/StoreEngineAnalytics.h"

namespace {

// Also the number of distinct names, and the factor that turns iterations into events in the two
// per-frame benchmarks.
constexpr int kEventsPerFrame = 16;
constexpr int kEventsPerTransaction = 1000;

// A fresh folder for one benchmark's files, removed afterwards.
struct BenchFolder {
  BenchFolder() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string, not a
    // literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "tidecross-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  // Each benchmark declares its folder first, so it is destroyed last, after the engine or store
  // that has files in it.
  ~BenchFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// The strings are built once, on the first call, and shared by the benchmarks, so both sides of a
// comparison use the same names and later iterations don't pay for building them.
const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (int i = 0; i < kEventsPerFrame; ++i) list.push_back("Language" + std::to_string(i));
    return list;
  }();
  return names;
}

void BM_VectorPush(benchmark::State& state) {
  struct Event {
    std::string name;
    nlohmann::json parameters;
  };
  std::vector<Event> events;
  for (auto _ : state) {
    for (const std::string& name : Names()) events.push_back({name, nlohmann::json::object()});
    benchmark::DoNotOptimize(events.data());
    // clear keeps the vector's capacity, so after the first iteration the baseline measures
    // copying the name and making an empty JSON object, not growing the vector.
    events.clear();
  }
  state.SetItemsProcessed(state.iterations() * kEventsPerFrame);
}
BENCHMARK(BM_VectorPush);

void BM_SendEventWithFrameCommit(benchmark::State& state) {
  BenchFolder folder;
  platform::Log::SetLevel(platform::LogLevel::Off);
  platform::Engine engine{
      platform::EngineConfig{.headless = true, .clock = std::make_shared<platform::ManualClock>()}};
  engine.Provide<TeamplateGame::EngineAnalytics>(
      std::make_unique<TeamplateGame::StoreEngineAnalytics>(folder.path / "Analytics.db"));
  auto* manager =
      platform::GameObject::Create("GameManagers")->AddComponent<TeamplateGame::AnalyticsManager>();
  // LateUpdate is called directly instead of stepping the engine, so the time covers 16 sends and
  // one commit without the rest of a frame.
  for (auto _ : state) {
    for (const std::string& name : Names()) manager->SendEvent(name);
    manager->LateUpdate();  // the frame's commit
  }
  state.SetItemsProcessed(state.iterations() * kEventsPerFrame);
}
BENCHMARK(BM_SendEventWithFrameCommit)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteInserts(benchmark::State& state) {
  BenchFolder folder;
  sqlite3* db = nullptr;
  sqlite3_open((folder.path / "raw.db").c_str(), &db);
  // Set up once, outside the timed loop. In WAL mode with synchronous NORMAL, a commit appends to
  // the log without waiting for a disk sync each time; syncs come with checkpoints.
  sqlite3_exec(
      db,
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE events(id INTEGER PRIMARY KEY "
      "AUTOINCREMENT, session INTEGER, sequence INTEGER, utc TEXT, name TEXT, parameters TEXT)",
      nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO events(session, sequence, utc, name, parameters) VALUES(?,?,?,?,?)", -1,
                     &insert, nullptr);
  const std::string utc = platform::FormatUtc(std::chrono::system_clock::now());
  // The count runs on across iterations and the table is not emptied, so later transactions insert
  // into a larger table.
  std::int64_t sequence = 0;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kEventsPerTransaction; ++i) {
      const std::string& name = Names()[i % kEventsPerFrame];
      sqlite3_bind_int64(insert, 1, 1);
      sqlite3_bind_int64(insert, 2, ++sequence);
      // SQLITE_TRANSIENT makes sqlite copy the text at once; the "{}" literal below outlives the
      // statement, so SQLITE_STATIC can skip that copy.
      sqlite3_bind_text(insert, 3, utc.data(), static_cast<int>(utc.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 4, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 5, "{}", 2, SQLITE_STATIC);
      sqlite3_step(insert);
      // A stepped statement must be reset before new values can be bound, which lets one prepared
      // insert serve every row.
      sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // unfinalized statements.
  sqlite3_finalize(insert);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kEventsPerTransaction);
}
BENCHMARK(BM_RawSqliteInserts)->Unit(benchmark::kMicrosecond);

void BM_StoreEvents(benchmark::State& state) {
  BenchFolder folder;
  auto store = platform::AnalyticsStore::Open(folder.path / "Analytics.db");
  if (!store) {
    state.SkipWithError(store.Error().c_str());
    return;
  }
  const nlohmann::json none = nlohmann::json::object();
  for (auto _ : state) {
    // One commit follows 1000 events, the same batch as the raw inserts. The index wraps at 16
    // names: 1000 = 62 * 16 + 8, so the first eight names occur 63 times and the rest 62.
    for (int i = 0; i < kEventsPerTransaction; ++i)
      benchmark::DoNotOptimize((*store)->AddEvent(Names()[i % kEventsPerFrame], none).Ok());
    benchmark::DoNotOptimize((*store)->Commit().Ok());
  }
  state.SetItemsProcessed(state.iterations() * kEventsPerTransaction);
}
BENCHMARK(BM_StoreEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
    // The names must match the registered benchmark functions. Both sides of each pair handle the
    // same number of events per iteration, 16 here and 1000 below, so a ratio of iteration times
    // is also the ratio per event.
    reporter.PrintRatio("BM_SendEventWithFrameCommit", "BM_VectorPush",
                        "16 SendEvents and their frame commit vs 16 vector pushes");
    reporter.PrintRatio("BM_StoreEvents", "BM_RawSqliteInserts",
                        "1000 events stored in one commit vs 1000 raw sqlite3 inserts in one transaction");
  });
}
