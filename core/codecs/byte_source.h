#pragma once
// A sequential source of bytes: what the Flate helpers need of an input buffer, a file or
// memory they read from.

#include <cstddef>
#include <cstdint>
#include <span>

namespace Core {

class IByteSource {
 public:
  virtual ~IByteSource() = default;
  // Up to `count` bytes into `out`; 0 only at the end.
  virtual std::size_t Read(std::uint8_t* out, std::size_t count) = 0;

 protected:
  IByteSource() = default;
  IByteSource(const IByteSource&) = default;
  IByteSource& operator=(const IByteSource&) = default;
};

class MemoryByteSource : public IByteSource {
 public:
  explicit MemoryByteSource(std::span<const std::uint8_t> data) : data_(data) {}
  std::size_t Read(std::uint8_t* out, std::size_t count) override;

 private:
  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
};

}  // namespace Core
