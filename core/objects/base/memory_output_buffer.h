#pragma once
// Output buffer that keeps everything in memory as a list of equal blocks; filled blocks are
// never moved or reallocated, they are joined only when the data is read back.

#include <memory>
#include <vector>

#include "core/objects/base/output_buffer.h"

namespace Core {

class CMemory_Output_Buffer : public OutputBuffer {
 public:
  explicit CMemory_Output_Buffer(std::int32_t capacity = kDefaultCapacity) : OutputBuffer(capacity) {}

  void FlushBlock() override;
  // Empties the current block; the listed blocks and the running total stay.
  void Clear() { fill_ = 0; }

 protected:
  std::size_t ChunkCount() const override { return blocks_.size() + (fill_ > 0 ? 1 : 0); }
  std::span<const std::uint8_t> Chunk(std::size_t index) const override;

 private:
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
};

}  // namespace Core
