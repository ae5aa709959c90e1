#include "platform/memory_pages.h"

#include <sys/mman.h>
#include <unistd.h>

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

void UnmapPages(void* data, std::size_t bytes) {
  if (data) ::munmap(data, WholePages(bytes == 0 ? 1 : bytes));
}

}  // namespace Platform
