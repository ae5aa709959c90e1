#include "platform/memory_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace Platform {

namespace {
std::size_t WholePages(std::size_t bytes) {
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}
}  // namespace

void* MapPages(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  void* data = ::mmap(nullptr, WholePages(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) return nullptr;
  // Large pages make the first touch of a big block a few steps instead of thousands; without
  // them the block is only slower to touch.
  ::madvise(data, WholePages(bytes), MADV_HUGEPAGE);
  return data;
}

std::size_t PageSize() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

bool DiscardPages(void* data, std::size_t bytes) {
  const std::size_t page = PageSize();
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + bytes) / page * page;
  if (end <= first) return true;
  void* const inner = reinterpret_cast<void*>(first);
  const std::size_t length = end - first;
  // A large page that the range touches would otherwise come back whole at the next write.
  ::madvise(inner, length, MADV_NOHUGEPAGE);
  return ::madvise(inner, length, MADV_DONTNEED) == 0;
}

void UnmapPages(void* data, std::size_t bytes) {
  if (data) ::munmap(data, WholePages(bytes == 0 ? 1 : bytes));
}

}  // namespace Platform
