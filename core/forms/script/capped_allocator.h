#pragma once
// The memory of array buffers, which lives outside the V8 heap, under a cap of its own: an
// allocation past it fails, which the script sees as a RangeError.

#include <v8.h>

#include <cstddef>
#include <memory>

namespace JavaScript {

std::unique_ptr<v8::ArrayBuffer::Allocator> NewCappedAllocator(std::size_t cap);

}  // namespace JavaScript
