#pragma once
// Every public object of the library is allocated on the library's own heap, so that an object
// created by one module may be destroyed by another: the allocation operators of GraphicsBase
// live in the library and route to AllocatorBase.
//
// Within the library, objects derived from GraphicsBase are created with `new` (never with
// std::make_shared, whose allocator bypasses these operators) and then handed to a shared
// pointer.

#include <cstddef>

namespace Graphics {

class AllocatorBase {
 public:
  // Raises Graphics::Exception "Not enough memory" when the heap is exhausted.
  static void* Alloc(std::size_t bytes);
  // Does nothing for a null pointer.
  static void Free(void* block) noexcept;
};

// Raises Graphics::Exception "Not enough memory"; every out-of-memory case of the library ends here.
[[noreturn]] void ThrowOutOfMemory();

class GraphicsBase {
 public:
  static void* operator new(std::size_t bytes);
  static void* operator new[](std::size_t bytes);
  static void operator delete(void* block) noexcept;
  static void operator delete[](void* block) noexcept;

  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void* operator new[](std::size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}
  static void operator delete[](void*, void*) noexcept {}
};

}  // namespace Graphics
