/*
 * Moves each full block into a list, and reads back the list first, then the current block.
 */
#include "core/objects/base/memory_output_buffer.h"

namespace Core {

void CMemory_Output_Buffer::FlushBlock() {
  blocks_.push_back(std::move(block_));
  block_ = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(capacity_));
  fill_ = 0;
}

std::span<const std::uint8_t> CMemory_Output_Buffer::Chunk(std::size_t index) const {
  // Listed blocks are reported at full capacity, so FlushBlock relies on a full block.
  if (index < blocks_.size()) return {blocks_[index].get(), static_cast<std::size_t>(capacity_)};
  return {block_.get(), static_cast<std::size_t>(fill_)};
}

}  // namespace Core
