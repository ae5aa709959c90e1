#pragma once
// The allocator's heaps for threads. The C library gives each new thread a heap of its own, up to
// eight per processor, and each heap keeps the pages its thread freed: a process whose many
// workers each hold a little keeps a heap's worth of free pages per worker.

#include <cstddef>

namespace Platform {

// The threads that allocate from now on share at most `count` heaps (the first thread's
// included); heaps made already stay. False, with nothing changed, where `count` is below one or
// the allocator has no such setting.
bool LimitAllocatorArenas(int count);

// Blocks of at least `bytes` are mapped apart from the heaps and their pages given back when
// freed. Without it the C library raises that bound to the largest block freed so far (up to
// 32 MiB): once a page's decoded content of a megabyte has gone, every block below that size
// comes from a heap, and each worker's heap keeps the pages of the blocks it freed. False, with
// nothing changed, where `bytes` is zero or the allocator has no such setting.
bool FixLargeBlockThreshold(std::size_t bytes);

}  // namespace Platform
