// Storage for components: slabs cut into slots by size class, so that components made one
// after another (a scene's worth of one type) sit next to each other in memory. The per-frame
// walk over the Update list then reads memory in order instead of chasing allocations spread
// across the heap, which is what bounds a frame over thousands of components.
#pragma once

#include <cstddef>

namespace platform {

class ComponentPool {
 public:
  // Memory for one object of `size` bytes, aligned for any ordinary type.
  static void* Allocate(std::size_t size);
  // Gives back memory that Allocate handed out for the same size.
  static void Free(void* memory, std::size_t size) noexcept;
  // Whether objects of `size` bytes come from the slabs (larger ones from the global heap).
  static bool Pooled(std::size_t size);
};

}  // namespace platform
