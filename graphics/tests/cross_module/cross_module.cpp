#include "cross_module.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "graphics/solid_brush.h"

// This module's own heap: every block carries a header in front of the address handed out, so a
// block freed by anyone else's `free` or `operator delete` is caught by the C library as an
// invalid pointer. The module's linker script keeps these operators local, so only this module's
// plain allocations use them.
namespace {
constexpr std::size_t kHeader = 16;
constexpr std::uint64_t kTag = 0x4B454C4F4D4F4455ull;

void* AllocateTagged(std::size_t bytes) {
  auto* block = static_cast<unsigned char*>(std::malloc(bytes + kHeader));
  if (!block) throw std::bad_alloc();
  std::memcpy(block, &kTag, sizeof kTag);
  return block + kHeader;
}

unsigned char* HeaderOf(const void* p) {
  return reinterpret_cast<unsigned char*>(reinterpret_cast<std::uintptr_t>(p) - kHeader);
}

bool IsTagged(const void* p) {
  std::uint64_t tag = 0;
  std::memcpy(&tag, HeaderOf(p), sizeof tag);
  return tag == kTag;
}

void FreeTagged(void* p) noexcept {
  if (!p) return;
  if (!IsTagged(p)) std::abort();
  std::free(HeaderOf(p));
}
}  // namespace

void* operator new(std::size_t bytes) { return AllocateTagged(bytes); }
void* operator new[](std::size_t bytes) { return AllocateTagged(bytes); }
void operator delete(void* p) noexcept { FreeTagged(p); }
void operator delete[](void* p) noexcept { FreeTagged(p); }
void operator delete(void* p, std::size_t) noexcept { FreeTagged(p); }
void operator delete[](void* p, std::size_t) noexcept { FreeTagged(p); }

namespace CrossModule {

Graphics::Geometry* CreateSquare() {
  auto* geometry = new Graphics::Geometry();
  geometry->Rectangle(Graphics::Rect<float>(0, 0, 10, 10));
  return geometry;
}

void DestroyGeometry(Graphics::Geometry* geometry) { delete geometry; }

std::shared_ptr<Graphics::Brush> CreateSharedBrush() {
  return std::shared_ptr<Graphics::Brush>(new Graphics::SolidBrush(0xFF336699u));
}

bool PlainNewUsesOwnHeap() {
  int* probe = new int(7);
  const bool tagged = IsTagged(probe);
  delete probe;
  return tagged;
}

}  // namespace CrossModule
