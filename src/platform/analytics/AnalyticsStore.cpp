/*
 * Keeps analytics in a SQLite file through one connection and a set of prepared statements. Open
 * checks the file, moves a damaged one away and tries once more, then records a new session whose
 * id is stored with each later write. The first write after a commit opens a transaction through
 * Begin, further writes join it, and Commit trims old events and ends it. The destructor stores
 * the session end in that same transaction, commits, and then releases the statements before the
 * connection.
 */
#include "platform/analytics/AnalyticsStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <ctime>

#include "platform/analytics/Sqlite.h"
#include "platform/base/Log.h"
#include "platform/storage/Storage.h"

namespace platform {
namespace {

// Must equal the user_version set at the end of kSchema, because CheckFile compares the two: if
// only one changed, a store just created would be refused at its next opening.
constexpr int kSchemaVersion = 1;

// Runs on each successful check, for new and existing files alike; IF NOT EXISTS leaves tables
// that are already there as they are, so an edit to a table here does not reach existing stores.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS sessions(id INTEGER PRIMARY KEY AUTOINCREMENT, started_utc TEXT NOT NULL,
  ended_utc TEXT);
CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, session INTEGER NOT NULL,
  sequence INTEGER NOT NULL, utc TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS user_values(key TEXT PRIMARY KEY, value TEXT NOT NULL, session INTEGER NOT NULL,
  utc TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS transactions(id INTEGER PRIMARY KEY AUTOINCREMENT, session INTEGER NOT NULL,
  utc TEXT NOT NULL, product_id TEXT NOT NULL, amount REAL NOT NULL, currency TEXT NOT NULL);
PRAGMA user_version = 1;
)sql";

// The outcome of opening one file: a usable connection, or why not and whether the file itself
// is at fault (then it is set aside) rather than the folder or the machine.
struct Opened {
  sqlite3* db = nullptr;
  bool damaged = false;
  std::string why;
};

bool IsDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// Failures of the machine or the folder rather than of the file's content: the file stays put.
bool IsEnvironmentError(int code) {
  // The low byte of an extended SQLite code is its primary code: SQLITE_IOERR_READ is 266, and 266
  // & 0xff gives 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
      return true;
    default:
      return false;
  }
}

Result<std::int64_t> QueryInt(sqlite3* db, const char* sql) {
  sqlite::Statement statement(db, sql);
  Result<bool> row = statement.Step();
  if (!row) return row.AsFailure();
  return *row ? statement.Int(0) : 0;
}

// Empty when the file passes SQLite's own check and holds our schema (or nothing yet).
std::string CheckFile(sqlite3* db) {
  sqlite::Statement check(db, "PRAGMA quick_check");
  Result<bool> row = check.Step();
  if (!row) return row.Error();
  if (!*row || check.Text(0) != "ok") return "failed its integrity check";
  Result<std::int64_t> version = QueryInt(db, "PRAGMA user_version");
  Result<std::int64_t> tables = QueryInt(db, "SELECT count(*) FROM sqlite_master");
  if (!version || !tables) return version ? tables.Error() : version.Error();
  // Version 0 is SQLite's default, so it is accepted only with no tables, as in a file just
  // created. Version 0 with tables is a database of some other program.
  if (*version == kSchemaVersion || (*version == 0 && *tables == 0)) return {};
  return fmt::format("not an analytics store (schema version {})", *version);
}

Opened OpenChecked(const std::filesystem::path& path) {
  Result<sqlite3*> db = sqlite::OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!db) return {nullptr, false, db.Error()};
  Opened opened{*db};
  // Checked before anything is written, so a file set aside keeps its bytes. WAL with normal
  // syncing: a killed process loses nothing committed, and a commit per frame costs no fsync.
  if (std::string why = CheckFile(*db); !why.empty()) {
    opened.why = why;
    // At this stage every failure that is not the environment's counts as damage, including a
    // foreign schema, where SQLite itself reports no error. The later steps need an explicit
    // damage code, as the content has already passed the check. The code is read here because the
    // connection closes below.
    opened.damaged = !IsEnvironmentError(sqlite3_errcode(*db));
  } else if (Result<void> wal = sqlite::Exec(*db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
             !wal) {
    opened.why = wal.Error();
    opened.damaged = IsDamage(sqlite3_errcode(*db));
  } else if (Result<void> schema = sqlite::Exec(*db, kSchema); !schema) {
    opened.why = schema.Error();
    opened.damaged = IsDamage(sqlite3_errcode(*db));
  } else {
    return opened;
  }
  // A failed attempt hands back no connection, and closing it here also lets Open move the file
  // afterwards.
  sqlite3_close(*db);
  opened.db = nullptr;
  return opened;
}

// The first of "<path>.corrupt", "<path>.corrupt.2", ... that is free, so no earlier copy is lost.
std::filesystem::path FreeAsidePath(const std::filesystem::path& path) {
  std::filesystem::path aside = path.string() + ".corrupt";
  // With ".corrupt" and ".corrupt.2" both taken, the loop stops at ".corrupt.3".
  for (int n = 2; Storage::Exists(aside); ++n) aside = fmt::format("{}.corrupt.{}", path.string(), n);
  return aside;
}

Result<std::filesystem::path> SetAsideDamaged(const std::filesystem::path& path) {
  const std::filesystem::path aside = FreeAsidePath(path);
  if (Result<void> moved = Storage::Move(path, aside); !moved) return moved.AsFailure();
  // The journal files belong to the damaged file: they go with it, never into the new store.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path side = path.string() + suffix;
    if (Storage::Exists(side)) {
      // The suffix goes after the whole new name, as in "Analytics.db.corrupt-wal", since SQLite
      // looks for the journal under the database's name plus "-wal". The copy can then still be
      // opened together with its journal.
      if (Result<void> moved = Storage::Move(side, aside.string() + suffix); !moved) return moved.AsFailure();
    }
  }
  return aside;
}

}  // namespace

// The statements used repeatedly, prepared once per connection. They belong to the connection and
// must be gone before it is closed.
struct AnalyticsStore::Statements {
  explicit Statements(sqlite3* db)
      : insertEvent(db, "INSERT INTO events(session, sequence, utc, name, parameters) VALUES(?,?,?,?,?)"),
        setUserValue(db,
                     "INSERT INTO user_values(key, value, session, utc) VALUES(?,?,?,?) "
                     "ON CONFLICT(key) DO UPDATE SET value=excluded.value, session=excluded.session, "
                     "utc=excluded.utc"),
        insertTransaction(db,
                          "INSERT INTO transactions(session, utc, product_id, amount, currency) "
                          "VALUES(?,?,?,?,?)"),
        prune(db, "DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?"),
        eventsAfter(
            db, "SELECT id, session, sequence, utc, name, parameters FROM events WHERE id > ? ORDER BY id"),
        lastEventId(db, "SELECT coalesce(max(id), 0) FROM events") {}

  bool AllPrepared() const {
    return insertEvent.Prepared() && setUserValue.Prepared() && insertTransaction.Prepared() &&
           prune.Prepared() && eventsAfter.Prepared() && lastEventId.Prepared();
  }

  sqlite::Statement insertEvent, setUserValue, insertTransaction, prune, eventsAfter, lastEventId;
};

std::string FormatUtc(std::chrono::system_clock::time_point time) {
  const auto sinceEpoch = time.time_since_epoch();
  // floor rounds down even before 1970, which keeps the milliseconds in 0 to 999: -0.25 s becomes
  // second -1 and 750 ms, where a plain cast would give 0 and -250.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
  const std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm utc{};
  gmtime_r(&whole, &utc);
  // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 print as 2027-01. Fixed widths make
  // the texts sort in time order for four-digit years.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

Result<std::unique_ptr<AnalyticsStore>> AnalyticsStore::Open(const std::filesystem::path& path,
                                                             Options options) {
  Opened opened = OpenChecked(path);
  std::filesystem::path aside;
  // Only a damaged file is moved; a locked file or a full disk leaves it in place and ends in the
  // failure below.
  if (!opened.db && opened.damaged) {
    Result<std::filesystem::path> moved = SetAsideDamaged(path);
    if (!moved)
      return Fail(path.string() + ": damaged (" + opened.why + ") and not set aside: " + moved.Error());
    aside = *moved;
    Log::Warning("{}: damaged ({}); kept as {}, a new store started", path.string(), opened.why,
                 aside.string());
    // The path is free now, so this attempt creates a new file. It is the last one: a second
    // failure is reported, not retried.
    opened = OpenChecked(path);
  }
  if (!opened.db) return Fail(path.string() + ": " + opened.why);
  // From here the store owns the connection, and the failing returns below close it through the
  // destructor.
  std::unique_ptr<AnalyticsStore> store(new AnalyticsStore(opened.db, std::move(options)));
  store->setAside_ = std::move(aside);
  if (!store->statements_->AllPrepared()) return Fail(path.string() + ": " + sqlite::ErrorText(opened.db));
  if (Result<void> started = store->StartSession(); !started)
    return Fail(path.string() + ": " + started.Error());
  return store;
}

AnalyticsStore::AnalyticsStore(sqlite3* db, Options options)
    : db_(db), options_(std::move(options)), statements_(std::make_unique<Statements>(db)) {}

AnalyticsStore::~AnalyticsStore() {
  // The id stays 0 when Open gave up before a session was recorded, and then there is nothing to
  // end or commit.
  if (session_ != 0) {
    sqlite::Statement end(db_, "UPDATE sessions SET ended_utc = ? WHERE id = ?");
    // Begin joins a transaction that is already open, so the session end is committed together
    // with the last pending events.
    if (Result<void> begun = Begin(); begun) {
      Result<void> ended = end.Bind(1, NowUtc()).Bind(2, session_).Run();
      if (!ended) Log::Warning("analytics: session end not stored: {}", ended.Error());
    }
    end = {};
    if (Result<void> committed = Commit(); !committed) {
      Log::Error("analytics: last events not stored: {}", committed.Error());
    }
  }
  // sqlite3_close refuses with SQLITE_BUSY while a prepared statement remains, so the statements
  // go first.
  statements_.reset();
  sqlite3_close(db_);
}

Result<void> AnalyticsStore::StartSession() {
  sqlite::Statement start(db_, "INSERT INTO sessions(started_utc) VALUES(?)");
  // No transaction is open yet, so SQLite commits this row at once and the session is on disk even
  // if no event follows.
  if (Result<void> run = start.Bind(1, NowUtc()).Run(); !run) return run;
  // The rowid is that of the connection's latest insert, so it must be read before anything else
  // is inserted.
  session_ = sqlite3_last_insert_rowid(db_);
  return {};
}

std::string AnalyticsStore::NowUtc() const { return FormatUtc(options_.now()); }

Result<void> AnalyticsStore::Begin() {
  // Safe to call before each write: the first one opens the transaction and the others fall
  // through.
  if (inTransaction_) return {};
  if (Result<void> begun = sqlite::Exec(db_, "BEGIN"); !begun) return begun;
  inTransaction_ = true;
  return {};
}

Result<void> AnalyticsStore::AddEvent(std::string_view name, const nlohmann::json& parameters) {
  // Tested before Begin, so rejected parameters neither open a transaction nor use up a sequence
  // number.
  if (!parameters.is_object()) return Fail("analytics event parameters must be a JSON object");
  if (Result<void> begun = Begin(); !begun) return begun;
  // Invalid UTF-8 inside a parameter becomes U+FFFD rather than losing the event.
  const std::string json = parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return statements_->insertEvent.Bind(1, session_)
      .Bind(2, ++sequence_)
      .Bind(3, NowUtc())
      .Bind(4, name)
      .Bind(5, json)
      .Run();
}

Result<void> AnalyticsStore::SetUserValue(std::string_view key, std::string_view value) {
  if (Result<void> begun = Begin(); !begun) return begun;
  // A known key has its row updated in place, along with the session and time of the change, so
  // the table holds one row per key.
  return statements_->setUserValue.Bind(1, key).Bind(2, value).Bind(3, session_).Bind(4, NowUtc()).Run();
}

Result<void> AnalyticsStore::AddTransaction(std::string_view productId, double amount,
                                            std::string_view currency) {
  if (Result<void> begun = Begin(); !begun) return begun;
  return statements_->insertTransaction.Bind(1, session_)
      .Bind(2, NowUtc())
      .Bind(3, productId)
      .Bind(4, amount)
      .Bind(5, currency)
      .Run();
}

Result<void> AnalyticsStore::Commit() {
  // With nothing written since the last commit, no SQL runs, which keeps a call on each frame
  // cheap.
  if (!inTransaction_) return {};
  // Trims by id inside the same transaction: with a newest id of 250000 and a limit of 200000, ids
  // up to 50000 go and 50001 to 250000 stay. On an empty table max(id) is NULL and nothing
  // matches. A failure here is only logged, so the new events are still committed.
  Result<void> pruned = statements_->prune.Bind(1, static_cast<std::int64_t>(options_.maxEvents)).Run();
  if (!pruned) Log::Warning("analytics: old events not dropped: {}", pruned.Error());
  if (Result<void> committed = sqlite::Exec(db_, "COMMIT"); !committed) {
    // A failed COMMIT leaves the transaction open; roll it back so the next frame starts clean.
    sqlite::Exec(db_, "ROLLBACK").Ok();
    inTransaction_ = false;
    // The rollback has discarded the writes made since Begin, so the caller learns of the loss
    // from the COMMIT error.
    return committed;
  }
  inTransaction_ = false;
  return {};
}

Result<std::vector<StoredEvent>> AnalyticsStore::EventsAfter(std::int64_t afterId) const {
  sqlite::Statement& query = statements_->eventsAfter;
  // The bound is exclusive: passing 10 returns events from id 11 on, and 0 returns them all.
  query.Bind(1, afterId);
  std::vector<StoredEvent> events;
  for (;;) {
    Result<bool> row = query.Step();
    if (!row) return row.AsFailure();
    if (!*row) break;
    events.push_back({query.Int(0), query.Int(1), query.Int(2), query.Text(3), query.Text(4), query.Text(5)});
  }
  // SQLite rejects a new binding on a statement that was stepped and not reset, so the next call
  // depends on this.
  query.Reset();
  return events;
}

Result<std::int64_t> AnalyticsStore::LastEventId() const {
  sqlite::Statement& query = statements_->lastEventId;
  Result<bool> row = query.Step();
  if (!row) return row.AsFailure();
  // coalesce makes the query give exactly one row even for an empty table, hence no test of *row.
  // The id is copied out before Reset, which drops the row.
  const std::int64_t id = query.Int(0);
  query.Reset();
  return id;
}

}  // namespace platform
