// Compiled without run-time type information (script.cmake): the library's classes carry none, so
// a class derived from one of them cannot either.
#include "core/forms/script/capped_allocator.h"

#include <atomic>
#include <cstdlib>

namespace JavaScript {
namespace {

class CappedAllocator : public v8::ArrayBuffer::Allocator {
 public:
  explicit CappedAllocator(std::size_t cap) : cap_(cap) {}
  void* Allocate(std::size_t length) override { return Take(length) ? std::calloc(length ? length : 1, 1) : nullptr; }
  void* AllocateUninitialized(std::size_t length) override {
    return Take(length) ? std::malloc(length ? length : 1) : nullptr;
  }
  void Free(void* data, std::size_t length) override {
    std::free(data);
    used_ -= length;
  }

 private:
  bool Take(std::size_t length) {
    std::size_t used = used_.load();
    do {
      if (length > cap_ - used) return false;
    } while (!used_.compare_exchange_weak(used, used + length));
    return true;
  }

  const std::size_t cap_;
  std::atomic<std::size_t> used_{0};
};

}  // namespace

std::unique_ptr<v8::ArrayBuffer::Allocator> NewCappedAllocator(std::size_t cap) {
  return std::make_unique<CappedAllocator>(cap);
}

}  // namespace JavaScript
