#pragma once
// The allocator's heaps for threads. The C library gives each new thread a heap of its own, up to
// eight per processor, and each heap keeps the pages its thread freed: a process whose many
// workers each hold a little keeps a heap's worth of free pages per worker.

namespace Platform {

// The threads that allocate from now on share at most `count` heaps (the first thread's
// included); heaps made already stay. False, with nothing changed, where `count` is below one or
// the allocator has no such setting.
bool LimitAllocatorArenas(int count);

}  // namespace Platform
