#include "core/objects/base/file_output_buffer.h"

#include "core/objects/base/core_exception.h"
#include "core/objects/base/file_handle.h"

namespace Core {

CFile_Output_Buffer::CFile_Output_Buffer(FileHandle* file, std::int32_t capacity)
    : OutputBuffer(capacity), file_(file) {
  if (file_ && file_->IsOpen()) total_ = file_->GetSize();
}

CFile_Output_Buffer::~CFile_Output_Buffer() {
  if (!file_) return;
  try {
    FlushBlock();
  } catch (const CBuffer_Exception&) {
    // Nothing can be reported from a destructor; writers flush explicitly before this point.
  }
}

void CFile_Output_Buffer::FlushBlock() {
  const auto held = static_cast<std::size_t>(fill_);
  fill_ = 0;
  Append(block_.get(), held);
}

void CFile_Output_Buffer::PassOn(const std::uint8_t* bytes, std::size_t length) { Append(bytes, length); }

void CFile_Output_Buffer::Append(const std::uint8_t* bytes, std::size_t length) {
  if (!file_ || !file_->IsOpen() || length == 0) return;
  const auto end = static_cast<std::int64_t>(file_->GetSize());
  if (file_->Seek(end) == FileHandle::kInvalidPosition || !file_->WriteExact(bytes, length)) {
    // A lost block would leave a file whose offsets no longer match what was counted.
    KELO_CORE_THROW(CBuffer_Exception, BufferError::CannotReachFile, "Core::CFile_Output_Buffer::FlushBlock",
                    "Flush buffer. Cannot write to the file");
  }
}

}  // namespace Core
