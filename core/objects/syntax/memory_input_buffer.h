#pragma once
// Input buffer over a copy of a byte array (decoded object streams, data handed over in memory):
// a single block that holds all of it.

#include <cstddef>

#include "core/objects/syntax/input_buffer.h"

namespace Core {

class MemoryInputBuffer : public InputBuffer {
 public:
  MemoryInputBuffer(const void* data, std::size_t length);

  // After the end was reached the data comes back in full, so a parser can return into it.
  void PopPosition() override;
  std::int64_t GetEnd() const override { return length_; }

 protected:
  // A memory buffer has no further blocks: the count and cursor fall to 0.
  bool LoadNextBlock() override;
  bool LoadPreviousBlock() override { return LoadNextBlock(); }

 private:
  std::int32_t length_;
};

}  // namespace Core
