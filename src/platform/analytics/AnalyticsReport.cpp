/*
 * Prints three sections from an analytics database to a stream: the sessions, event totals by name
 * and the latest events. Each section is one SQL query run by EachRow, which steps through the
 * result and calls a lambda that formats the current row. The first failing query ends the report
 * with an error that starts with the path; sections already printed stay in the stream.
 */
#include "platform/analytics/AnalyticsReport.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

#include "platform/analytics/Sqlite.h"
#include "platform/storage/Storage.h"

namespace platform {
namespace {

using Closer = decltype(&sqlite3_close);

// Runs a query and hands each row to print; a failure names the query's error.
template <class Print>
Result<void> EachRow(sqlite3* db, const char* sql, Print print) {
  sqlite::Statement query(db, sql);
  for (;;) {
    Result<bool> row = query.Step();
    if (!row) return row.AsFailure();
    if (!*row) return {};
    // The callback gets the statement itself, standing on the current row, so it must read its
    // columns before the next Step.
    print(query);
  }
}

}  // namespace

Result<void> WriteAnalyticsReport(const std::filesystem::path& path, std::ostream& out) {
  if (!Storage::Exists(path)) return Fail(path.string() + ": no analytics store");
  Result<sqlite3*> opened = sqlite::OpenFile(path, SQLITE_OPEN_READONLY);
  if (!opened) return opened.AsFailure();
  std::unique_ptr<sqlite3, Closer> db(*opened, &sqlite3_close);
  auto failed = [&](const Result<void>& result) { return Fail(path.string() + ": " + result.Error()); };

  out << "Sessions\n";
  Result<void> sessions = EachRow(
      db.get(),
      "SELECT s.id, s.started_utc, coalesce(s.ended_utc, '-'), "
      "(SELECT count(*) FROM events e WHERE e.session = s.id) FROM sessions s ORDER BY s.id",
      [&](const sqlite::Statement& row) {
        out << fmt::format("  #{}  {} .. {}  {} events\n", row.Int(0), row.Text(1), row.Text(2), row.Int(3));
      });
  if (!sessions) return failed(sessions);

  out << "Events per name\n";
  Result<void> counts = EachRow(
      db.get(), "SELECT name, count(*) AS n FROM events GROUP BY name ORDER BY n DESC, name",
      [&](const sqlite::Statement& row) { out << fmt::format("  {:>8}  {}\n", row.Int(1), row.Text(0)); });
  if (!counts) return failed(counts);

  out << "Last 50 events\n";
  // The query returns the 50 highest ids newest first, so the lines are held back and written in
  // reverse: ids 120 down to 71 come out as 71 up to 120.
  std::vector<std::string> recent;
  Result<void> last = EachRow(
      db.get(), "SELECT session, sequence, utc, name, parameters FROM events ORDER BY id DESC LIMIT 50",
      [&](const sqlite::Statement& row) {
        recent.push_back(fmt::format("  #{}.{}  {}  {}  {}\n", row.Int(0), row.Int(1), row.Text(2),
                                     row.Text(3), row.Text(4)));
      });
  if (!last) return failed(last);
  for (auto line = recent.rbegin(); line != recent.rend(); ++line) out << *line;
  return {};
}

}  // namespace platform
