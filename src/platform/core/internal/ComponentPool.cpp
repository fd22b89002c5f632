#include "platform/core/internal/ComponentPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace platform {
namespace {

// Address sanitizer builds keep every component its own heap block, so a use after destroy
// is still reported at the faulting access.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolEnabled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolEnabled = false;
#else
constexpr bool kPoolEnabled = true;
#endif
#else
constexpr bool kPoolEnabled = true;
#endif

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kClassCount = kLargestPooled / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::align_val_t kSlabAlignment{64};  // a cache line

struct FreeSlot {
  FreeSlot* next;
};

struct SizeClass {
  FreeSlot* free = nullptr;   // slots given back, reused first
  std::byte* next = nullptr;  // the untouched rest of the newest slab
  std::byte* end = nullptr;
};

struct SlabDeleter {
  void operator()(std::byte* slab) const { ::operator delete(slab, kSlabAlignment); }
};

// Process-wide, like the heap it stands in for: components of every engine come from here.
// Slabs are kept until exit; freed slots wait for the next component of their size.
struct Pools {
  std::mutex mutex;
  std::array<SizeClass, kClassCount> classes;
  std::vector<std::unique_ptr<std::byte, SlabDeleter>> slabs;
};

Pools& Shared() {
  static Pools* pools = new Pools;  // never destroyed: components may outlive static destructors
  return *pools;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

bool ComponentPool::Pooled(std::size_t size) { return kPoolEnabled && size > 0 && size <= kLargestPooled; }

void* ComponentPool::Allocate(std::size_t size) {
  if (!Pooled(size)) return ::operator new(size);
  Pools& pools = Shared();
  const std::size_t slotBytes = (ClassOf(size) + 1) * kGranule;
  std::lock_guard lock(pools.mutex);
  SizeClass& sizeClass = pools.classes[ClassOf(size)];
  if (FreeSlot* slot = sizeClass.free) {
    sizeClass.free = slot->next;
    return slot;
  }
  if (sizeClass.next == nullptr || sizeClass.end - sizeClass.next < static_cast<std::ptrdiff_t>(slotBytes)) {
    auto* slab = static_cast<std::byte*>(::operator new(kSlabBytes, kSlabAlignment));
    pools.slabs.emplace_back(slab);
    sizeClass.next = slab;
    sizeClass.end = slab + kSlabBytes;
  }
  void* slot = sizeClass.next;
  sizeClass.next += slotBytes;
  return slot;
}

void ComponentPool::Free(void* memory, std::size_t size) noexcept {
  if (memory == nullptr) return;
  if (!Pooled(size)) return ::operator delete(memory, size);
  Pools& pools = Shared();
  std::lock_guard lock(pools.mutex);
  SizeClass& sizeClass = pools.classes[ClassOf(size)];
  sizeClass.free = new (memory) FreeSlot{sizeClass.free};
}

}  // namespace platform
