#pragma once
// Block buffer that every byte the core produces goes through. It keeps a running 64-bit count
// of the bytes accepted; writers use that count as the file offset of what they write next.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Core {

class OutputBuffer {
 public:
  static constexpr std::int32_t kDefaultCapacity = 1024;

  // A capacity of 0 (or less) means kDefaultCapacity.
  explicit OutputBuffer(std::int32_t capacity);
  virtual ~OutputBuffer();
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Appends a run of bytes; a block is handed on as soon as it is exactly full.
  std::uint64_t Write(const void* bytes, std::size_t length);

  // Appends one byte; a block filled this way is handed on when the next byte arrives.
  void PutChar(std::uint8_t byte) {
    if (fill_ >= capacity_) {
      FlushBlock();
      fill_ = 0;
    }
    block_[fill_++] = byte;
    ++total_;
  }

  void WriteString(const char* text) { Write(text, std::strlen(text)); }
  void WriteStdString(std::string_view text) { Write(text.data(), text.size()); }
  // PDF number notation: fixed, at most seven fraction digits, never an exponent.
  void WriteReal(float value);
  // A real that was read, in the same notation from the value its text gave: a text of at most
  // seven fraction digits is written back as it was read.
  void WriteDecimal(double value);
  // Decimal digits, "-" before negative values.
  void WriteInteger(std::int64_t value);
  void WriteUnsigned(std::uint64_t value);

  // The bytes the buffer holds (for a file buffer: those not yet handed to the file).
  std::vector<std::uint8_t> GetData() const;
  // Appends the bytes the buffer holds to `out`.
  bool CopyData(std::vector<std::uint8_t>& out) const;
  // The same bytes as text; with `clear` the current block is emptied afterwards.
  std::string GetString(bool clear = false);

  // Replaces the file at `path` by the bytes the buffer holds and empties the current block.
  // Raises CBuffer_Exception (code 5) when the file cannot be opened or written.
  void Flush(const std::filesystem::path& path);

  // Running count of bytes accepted: the output offset of the next byte.
  std::uint64_t GetPosition() const { return total_; }

  // Hands the full current block on; must leave the fill count at 0.
  virtual void FlushBlock() = 0;

 protected:
  // Hands on a run of whole blocks' worth of bytes while the block is empty, in their order
  // after what was handed on before. Here through the block, one block at a time.
  virtual void PassOn(const std::uint8_t* bytes, std::size_t length);

  // The bytes held, in order, as contiguous chunks.
  virtual std::size_t ChunkCount() const { return fill_ > 0 ? 1 : 0; }
  virtual std::span<const std::uint8_t> Chunk(std::size_t) const {
    return {block_.get(), static_cast<std::size_t>(fill_)};
  }

  std::int32_t capacity_;
  std::uint64_t total_ = 0;
  std::unique_ptr<std::uint8_t[]> block_;
  std::int32_t fill_ = 0;
};

// Formats `value` as OutputBuffer::WriteReal writes it; `out` must hold 64 bytes. Returns the length.
std::size_t FormatReal(float value, char* out);
// Formats `value` as OutputBuffer::WriteDecimal writes it; `out` must hold kDecimalTextBytes.
inline constexpr std::size_t kDecimalTextBytes = 352;
std::size_t FormatDecimal(double value, char* out);

}  // namespace Core
