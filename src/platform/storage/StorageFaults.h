#pragma once
// Faults the storage layer can be told to simulate, so tests reach "disk full",
// partial writes and failing fsync without root or a small filesystem.

namespace platform {

struct StorageFaults {
  int failWriteAt = 0;       // the Nth WriteFileAtomic from now runs out of space halfway (0: never)
  bool shortWrites = false;  // every write(2) moves at most half its bytes, as a slow device may
  bool failFsync = false;    // fsync of the new file reports EIO
  bool failRename = false;   // the final rename reports EIO
};

// Installs faults for its lifetime (tests only; main thread).
class ScopedStorageFaults {
 public:
  explicit ScopedStorageFaults(const StorageFaults& faults);
  ~ScopedStorageFaults();
  ScopedStorageFaults(const ScopedStorageFaults&) = delete;
  ScopedStorageFaults& operator=(const ScopedStorageFaults&) = delete;
};

}  // namespace platform
