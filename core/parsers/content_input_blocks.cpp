#include "core/parsers/content_input_blocks.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/codecs/byte_source.h"

namespace Core {

bool ContentInputBlocks::Extend(const unsigned char*& from, const unsigned char*& begin, const unsigned char*& end) {
  const std::size_t carried = from && end > from ? static_cast<std::size_t>(end - from) : 0;
  // A token that outgrows its block at least doubles the next one, so lexing it again stays linear.
  const std::size_t fresh = std::max(blockBytes_, carried);
  Block block;
  // Not cleared: only what is read is used, and clearing a whole block for a page of a few
  // kilobytes cost more than parsing it.
  block.data = std::make_unique_for_overwrite<unsigned char[]>(carried + fresh);
  if (carried) std::memcpy(block.data.get(), from, carried);
  std::size_t got = 0;
  while (got < fresh) {
    const std::size_t n = source_.Read(block.data.get() + carried + got, fresh - got);
    if (n == 0) break;
    got += n;
  }
  if (got == 0) return false;
  read_ += got;
  block.size = carried + got;
  block.offset = read_ - block.size;
  // Blocks that nothing in the parse points into any more go before the new one is added.
  std::erase_if(blocks_,
                [&](const Block& old) { return !inUse_ || !inUse_(old.data.get(), old.data.get() + old.size - 1); });
  blocks_.push_back(std::move(block));
  peak_ = std::max(peak_, HeldBytes());
  begin = blocks_.back().data.get();
  from = begin;
  end = begin + blocks_.back().size;
  return true;
}

std::int64_t ContentInputBlocks::OffsetOf(const void* at) const {
  const auto* p = static_cast<const unsigned char*>(at);
  for (const Block& block : blocks_) {
    const unsigned char* first = block.data.get();
    if (p >= first && p <= first + block.size) return static_cast<std::int64_t>(block.offset + (p - first));
  }
  return -1;
}

std::size_t ContentInputBlocks::HeldBytes() const {
  std::size_t held = 0;
  for (const Block& block : blocks_) held += block.size;
  return held;
}

}  // namespace Core
