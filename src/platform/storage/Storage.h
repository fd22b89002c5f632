#pragma once
// Whole-file storage for small files (save files, settings). Writes replace a file
// atomically, so a crash, a kill or a full disk never loses or tears the previous file.
// Failures are values: a failed Result says what failed, naming the file, and why.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/storage/StorageFaults.h"

namespace platform {

class Storage {
 public:
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  // The whole file; a failure when it is missing, not a regular file, unreadable or over maxBytes.
  static Result<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes = kNoLimit);

  // Writes a temporary file in the same folder (every write checked), fsyncs it, renames it
  // over path and fsyncs the folder. On failure the previous file is left byte-identical.
  static Result<void> WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

  // Removes the file; succeeds when nothing is left at path (also when nothing was there).
  static Result<void> Delete(const std::filesystem::path& path);

  // True when anything (file, folder, link) is at path.
  static bool Exists(const std::filesystem::path& path);

  // Moves whatever is at from (file or folder) to to, replacing whatever was at to.
  static Result<void> Move(const std::filesystem::path& from, const std::filesystem::path& to);

  // Creates the folder and its parents; succeeds when it exists afterwards.
  static Result<void> CreateDirectories(const std::filesystem::path& path);

  // The temporary file WriteFileAtomic uses for path (exposed so tests can look for leftovers).
  static std::filesystem::path TempPathFor(const std::filesystem::path& path);

 private:
  friend class ScopedStorageFaults;
  static void SetFaults(const StorageFaults& faults);
};

}  // namespace platform
