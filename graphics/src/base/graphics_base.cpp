#include "graphics/graphics_base.h"

#include <cstdlib>

#include "base/error_texts.h"
#include "graphics/exception.h"

namespace Graphics {

void* AllocatorBase::Alloc(std::size_t bytes) {
  // A zero-byte request still gets a distinct block, as operator new must give one.
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (!block) ThrowOutOfMemory();
  return block;
}

void AllocatorBase::Free(void* block) noexcept { std::free(block); }

void ThrowOutOfMemory() { throw Exception(ErrorText::NotEnoughMemory); }

void* GraphicsBase::operator new(std::size_t bytes) { return AllocatorBase::Alloc(bytes); }
void* GraphicsBase::operator new[](std::size_t bytes) { return AllocatorBase::Alloc(bytes); }
void GraphicsBase::operator delete(void* block) noexcept { AllocatorBase::Free(block); }
void GraphicsBase::operator delete[](void* block) noexcept { AllocatorBase::Free(block); }

}  // namespace Graphics
