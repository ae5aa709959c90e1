#pragma once
// Output buffer that appends each full block to an open file. Its running count starts at the
// file's size, so it is the absolute offset of the next byte written.

#include "core/objects/base/output_buffer.h"

namespace Core {

class FileHandle;

class CFile_Output_Buffer : public OutputBuffer {
 public:
  // The file is borrowed: the buffer neither opens nor closes it.
  explicit CFile_Output_Buffer(FileHandle* file, std::int32_t capacity = kDefaultCapacity);
  // Hands the bytes still held to the file; a failure here can no longer be reported, so writers
  // call FlushBlock themselves after their last byte.
  ~CFile_Output_Buffer() override;

  // Appends the held bytes at the end of the file. Raises CBuffer_Exception (code 5) when the
  // file does not take them all.
  void FlushBlock() override;

 protected:
  // Long runs go to the file in one write, without a copy through the block.
  void PassOn(const std::uint8_t* bytes, std::size_t length) override;

 private:
  // Appends the bytes at the end of the file; raises as FlushBlock.
  void Append(const std::uint8_t* bytes, std::size_t length);

  FileHandle* file_;
};

}  // namespace Core
