/*
 * Does whole-file work through POSIX calls and std::filesystem, and turns errors into failed
 * Results that carry the path and the reason. A write fills a temporary beside the target, syncs
 * and closes it, and only then renames it over the target and syncs the folder. The write path
 * also consults one process-wide fault record, which ScopedStorageFaults sets and clears. That
 * record has no lock, so faults must not be installed while another thread is writing.
 */
#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

// writesSeen counts WriteAll calls since the faults were installed, and moves only while
// failWriteAt is above 0.
struct FaultState {
  StorageFaults faults;
  int writesSeen = 0;
};
FaultState faultState;

// Takes the error as a value because building the message may allocate and change errno.
Failure FailErrno(std::string_view what, const std::filesystem::path& path, int error) {
  return Fail(std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same number twice, and by then the number might belong to another open
  // file.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now and reports the result: close() is where some filesystems report a failed write.
  int Close() {
    const int result = ::close(fd_);
    // Keeps the destructor from closing the number a second time, whether or not close()
    // succeeded.
    fd_ = -1;
    return result;
  }

 private:
  int fd_ = -1;
};

// One write(2), shortened or failed when a fault asks for it.
ssize_t WriteSome(int fd, const char* data, std::size_t size, std::size_t& budget) {
  if (budget == 0) {
    errno = ENOSPC;
    return -1;
  }
  std::size_t chunk = std::min(size, budget);
  // A single byte is not halved: a chunk of 0 would make write() return 0, which WriteAll reports
  // as a full disk.
  if (faultState.faults.shortWrites && chunk > 1) chunk /= 2;
  const ssize_t written = ::write(fd, data, chunk);
  if (written > 0 && budget != Storage::kNoLimit) budget -= static_cast<std::size_t>(written);
  return written;
}

Result<void> WriteAll(int fd, std::string_view bytes, const std::filesystem::path& tempPath) {
  std::size_t budget = Storage::kNoLimit;
  // With failWriteAt 2, the first call counts to 1 and keeps the unlimited budget. The second
  // reaches 2, so for 10 bytes the budget is 5: five bytes go out, then WriteSome fails with
  // ENOSPC. Later calls no longer equal 2 and write normally.
  if (faultState.faults.failWriteAt > 0 && ++faultState.writesSeen == faultState.faults.failWriteAt)
    budget = bytes.size() / 2;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = WriteSome(fd, bytes.data() + done, bytes.size() - done, budget);
    // An interrupted write moved nothing, so the same offset is tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return FailErrno("cannot write", tempPath, errno);
    // A return of 0 sets no errno and would loop forever, so it is reported as a full disk.
    if (written == 0) return FailErrno("cannot write", tempPath, ENOSPC);
    done += static_cast<std::size_t>(written);
  }
  return {};
}

Result<void> SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0) return FailErrno("cannot open folder", folder, errno);
  if (::fsync(dir.Get()) != 0) return FailErrno("cannot sync folder", folder, errno);
  return {};
}

// A bare name such as "save.dat" has no parent path, and opening an empty path would fail, so the
// current folder stands in.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

}  // namespace

ScopedStorageFaults::ScopedStorageFaults(const StorageFaults& faults) { Storage::SetFaults(faults); }
ScopedStorageFaults::~ScopedStorageFaults() { Storage::SetFaults(StorageFaults{}); }

// Restarting the count at 0 makes failWriteAt count from this installation.
void Storage::SetFaults(const StorageFaults& faults) { faultState = FaultState{faults, 0}; }

std::filesystem::path Storage::TempPathFor(const std::filesystem::path& path) {
  // A fixed name in the same folder: the rename stays on one filesystem, and a write
  // killed halfway leaves at most one stale temporary, reused by the next write.
  std::filesystem::path temp = path;
  temp += ".tmp";
  return temp;
}

Result<std::string> Storage::ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) return FailErrno("cannot open", path, errno);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return FailErrno("cannot stat", path, errno);
  if (!S_ISREG(info.st_mode)) return Fail(path.string() + " is not a regular file");
  std::string bytes;
  char buffer[16384];
  // bytes never exceeds maxBytes, so the subtraction below cannot wrap, while adding to the size
  // could when maxBytes is kNoLimit. With a limit of 20000, a first read of 16384 leaves 3616: a
  // next read of 3616 passes and one of 3617 fails.
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FailErrno("cannot read", path, errno);
    if (got == 0) break;
    // Checked while reading, not from fstat: the file may grow under us.
    if (static_cast<std::size_t>(got) > maxBytes - bytes.size())
      return Fail(path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

Result<void> Storage::WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path tempPath = TempPathFor(path);
  // O_TRUNC empties a stale temporary before reuse. A newly created one is readable and writable
  // by its owner only, and the rename carries that mode to the target.
  FileDescriptor temp(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (temp.Get() < 0) return FailErrno("cannot create", tempPath, errno);
  Result<void> ok = WriteAll(temp.Get(), bytes, tempPath);
  if (ok && (faultState.faults.failFsync || ::fsync(temp.Get()) != 0))
    ok = FailErrno("cannot sync", tempPath, faultState.faults.failFsync ? EIO : errno);
  // Close() stands first in the condition so it runs after a failed write too; the earlier error
  // is then the one kept.
  if (temp.Close() != 0 && ok) ok = FailErrno("cannot close", tempPath, errno);
  if (ok && (faultState.faults.failRename || ::rename(tempPath.c_str(), path.c_str()) != 0))
    ok = FailErrno("cannot replace", path, faultState.faults.failRename ? EIO : errno);
  if (!ok) {
    ::unlink(tempPath.c_str());
    return ok;
  }
  // The rename is durable only once the folder entry is on disk.
  return SyncFolder(FolderOf(path));
}

Result<void> Storage::Delete(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
  return FailErrno("cannot delete", path, errno);
}

bool Storage::Exists(const std::filesystem::path& path) {
  struct stat info {};
  // lstat does not follow links, so a link whose target is gone still counts as something at path.
  return ::lstat(path.c_str(), &info) == 0;
}

Result<void> Storage::Move(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Checked before anything at the destination is removed, so a missing source does not cost the
  // player what is there.
  if (!Exists(from)) return FailErrno("cannot move", from, ENOENT);
  std::error_code error;
  // rename() cannot replace a folder that has contents, or a folder with a file, so the
  // destination is cleared first. Nothing being there is not an error.
  std::filesystem::remove_all(to, error);
  if (error) return Fail("cannot remove " + to.string() + ": " + error.message());
  if (::rename(from.c_str(), to.c_str()) != 0)
    return FailErrno("cannot move " + from.string() + " to", to, errno);
  return SyncFolder(FolderOf(to));
}

Result<void> Storage::CreateDirectories(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // What is at path afterwards decides the result, so a folder that already existed counts as
  // success.
  if (std::filesystem::is_directory(path)) return {};
  return Fail("cannot create folder " + path.string() + ": " + (error ? error.message() : "not a folder"));
}

}  // namespace platform
