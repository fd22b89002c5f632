#pragma once
// A thin RAII layer over sqlite3 shared by the analytics stores: a connection and prepared
// statements whose every value is bound (no text is ever spliced into SQL).
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace platform::sqlite {

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;

  bool Prepared() const { return stmt_ != nullptr; }
  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, double value);
  // One step: true while a row is there, false when done; a failure names the database error.
  Result<bool> Step();
  // Runs to completion and resets, ready to be bound again.
  Result<void> Run();
  void Reset();
  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs SQL without parameters (schema, BEGIN, COMMIT).
Result<void> Exec(sqlite3* db, const char* sql);
// The connection's last error, for failure texts.
std::string ErrorText(sqlite3* db);
// Opens the file with the given sqlite3_open_v2 flags; a busy timeout so a reader never fails at once.
Result<sqlite3*> OpenFile(const std::filesystem::path& path, int flags);

}  // namespace platform::sqlite
