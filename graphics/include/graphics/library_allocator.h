#pragma once
// A standard allocator over the library's heap, for containers that cross the library boundary:
// what one module fills may be released by another. Exhaustion raises Graphics::Exception
// "Not enough memory".

#include <cstddef>
#include <limits>

#include "graphics/graphics_base.h"

namespace Graphics {

template <typename T>
class LibraryAllocator {
 public:
  using value_type = T;

  LibraryAllocator() noexcept = default;
  template <typename U>
  LibraryAllocator(const LibraryAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) ThrowOutOfMemory();
    return static_cast<T*>(AllocatorBase::Alloc(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t) noexcept { AllocatorBase::Free(block); }

  template <typename U>
  friend bool operator==(const LibraryAllocator&, const LibraryAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace Graphics
