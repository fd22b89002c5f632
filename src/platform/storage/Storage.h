#pragma once
// Whole-file storage for small files (save files, settings). Writes replace a file
// atomically, so a crash, a kill or a full disk never loses or tears the previous file.
// Failures are values: the call returns false/nullopt and LastError() says why.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/StorageFaults.h"

namespace platform {

class Storage {
 public:
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  // The whole file; nullopt when it is missing, not a regular file, unreadable or over maxBytes.
  static std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                             std::size_t maxBytes = kNoLimit);

  // Writes a temporary file in the same folder (every write checked), fsyncs it, renames it
  // over path and fsyncs the folder. On failure the previous file is left byte-identical.
  static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

  // Removes the file; true when nothing is left at path (also when nothing was there).
  static bool Delete(const std::filesystem::path& path);

  // True when anything (file, folder, link) is at path.
  static bool Exists(const std::filesystem::path& path);

  // Moves whatever is at from (file or folder) to to, replacing whatever was at to.
  static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);

  // Creates the folder and its parents; true when it exists afterwards.
  static bool CreateDirectories(const std::filesystem::path& path);

  // Why the last failing call of this thread failed, naming the file.
  static const std::string& LastError();

  // The temporary file WriteFileAtomic uses for path (exposed so tests can look for leftovers).
  static std::filesystem::path TempPathFor(const std::filesystem::path& path);

 private:
  friend class ScopedStorageFaults;
  static void SetFaults(const StorageFaults& faults);
};

}  // namespace platform
