/*
 * Wraps sqlite3 so that a prepared statement is freed with its owner and failures come back as
 * Result texts. OpenFile yields a raw connection, which the caller must close. A Statement keeps
 * that pointer beside its own handle, so the connection has to outlive it for error texts. Values
 * go in through Bind, then Step fetches a row for the column readers, or Run steps once and
 * resets.
 */
#include "platform/analytics/Sqlite.h"

#include <utility>

namespace platform::sqlite {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    stmt_ = nullptr;
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    db_ = other.db_;
    // Emptying the source leaves one owner, so the handle is finalized once.
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes sqlite copy the text, which may be gone before Step.
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  sqlite3_bind_double(stmt_, index, value);
  return *this;
}

Result<bool> Statement::Step() {
  if (!stmt_) return Fail("statement not prepared: " + ErrorText(db_));
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Copied before the reset, a further call that may touch the connection's message.
  std::string why = ErrorText(db_);
  sqlite3_reset(stmt_);
  return Fail(why);
}

Result<void> Statement::Run() {
  Result<bool> step = Step();
  Reset();
  if (!step) return step.AsFailure();
  return {};
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::Text(int column) const {
  // Fetching the text first makes the byte count refer to its UTF-8 form; SQL NULL becomes an
  // empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::string();
}

Result<void> Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail(ErrorText(db));
  return {};
}

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "no database"; }

Result<sqlite3*> OpenFile(const std::filesystem::path& path, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    std::string why = path.string() + ": " + ErrorText(db);
    // A failed open usually still hands back a handle, which holds the message and must be closed.
    sqlite3_close(db);
    return Fail(why);
  }
  sqlite3_busy_timeout(db, 2000);
  return db;
}

}  // namespace platform::sqlite
