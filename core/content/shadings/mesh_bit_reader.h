#pragma once
// Reads the packed values of a mesh shading's stream: n bits at a time (0 to 32), most
// significant bit first. Past the end of the data a read fails and the reader stays at the end.
#include <cstddef>
#include <cstdint>
#include <span>

namespace Core {

class MeshBitReader {
 public:
  explicit MeshBitReader(std::span<const std::uint8_t> data) : data_(data) {}

  // False (and `out` unchanged) when the data ends first; 0 bits read 0 and consume nothing.
  bool ReadBits(int count, std::uint32_t& out);
  // The next read starts at the next whole byte.
  void Align() { bitsLeft_ = 0; }
  // Whether a byte is left to read.
  bool HasMore() const { return next_ < data_.size(); }
  std::size_t GetNextByte() const { return next_; }
  // The bits not read yet.
  std::uint64_t GetBitsLeft() const {
    return (data_.size() - next_) * std::uint64_t{8} + static_cast<std::uint64_t>(bitsLeft_);
  }
  void SkipToEnd() {
    next_ = data_.size();
    bitsLeft_ = 0;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t next_ = 0;
  std::uint32_t current_ = 0;
  int bitsLeft_ = 0;
};

}  // namespace Core
