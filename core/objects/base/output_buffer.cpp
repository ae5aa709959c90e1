/*
 * Gathers bytes in one fixed-size block and calls the virtual FlushBlock when it fills, so a
 * subclass decides where full blocks go. The number writers format into a local array and pass
 * through Write, which also keeps the running total. Reading back and Flush work on the chunks a
 * subclass exposes through ChunkCount and Chunk. FormatReal and FormatDecimal print plain decimals
 * with one to seven fraction digits and no exponent.
 */
#include "core/objects/base/output_buffer.h"

#include <charconv>
#include <cmath>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/file_handle.h"

namespace Core {

// A capacity of zero or less falls back to the default. The block is sized from capacity_, so that
// member must be declared before block_.
OutputBuffer::OutputBuffer(std::int32_t capacity)
    : capacity_(capacity > 0 ? capacity : kDefaultCapacity),
      block_(std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(capacity_))) {}

OutputBuffer::~OutputBuffer() = default;

std::uint64_t OutputBuffer::Write(const void* bytes, std::size_t length) {
  const auto* src = static_cast<const std::uint8_t*>(bytes);
  const auto cap = static_cast<std::size_t>(capacity_);
  auto fill = static_cast<std::size_t>(fill_);
  std::size_t left = length;

  // With capacity 10, 7 bytes held and 25 to write, 3 fill the block and it is flushed, 20 go to
  // PassOn as whole blocks, and the last 2 start the next block.
  if (fill + left <= cap) {
    if (left) std::memcpy(block_.get() + fill, src, left);
    fill_ = static_cast<std::int32_t>(fill + left);
    // Flushing as soon as the block is full means it has free space whenever Write starts.
    if (fill_ == capacity_) FlushBlock();
  } else {
    const std::size_t head = cap - fill;
    if (head) std::memcpy(block_.get() + fill, src, head);
    // Must be set before the flush, as an override may take the number of held bytes from fill_.
    fill_ = capacity_;
    FlushBlock();
    src += head;
    left -= head;
    if (left >= cap) {
      const std::size_t whole = left - left % cap;
      PassOn(src, whole);
      src += whole;
      left -= whole;
    }
    if (left) std::memcpy(block_.get() + fill_, src, left);
    fill_ += static_cast<std::int32_t>(left);
    if (fill_ == capacity_) FlushBlock();
  }
  // Not reached when a flush raises, so the total leaves out the bytes of a failed call.
  total_ += length;
  return length;
}

// Expects an empty block and a length that is a multiple of the capacity, since each round copies
// a full block. The block pointer is fetched anew every round because FlushBlock may replace the
// block.
void OutputBuffer::PassOn(const std::uint8_t* bytes, std::size_t length) {
  const auto cap = static_cast<std::size_t>(capacity_);
  for (std::size_t done = 0; done < length; done += cap) {
    std::memcpy(block_.get(), bytes + done, cap);
    fill_ = capacity_;
    FlushBlock();
  }
}

void OutputBuffer::WriteReal(float value) {
  char text[64];
  Write(text, FormatReal(value, text));
}

void OutputBuffer::WriteDecimal(double value) {
  char text[kDecimalTextBytes];
  Write(text, FormatDecimal(value, text));
}

void OutputBuffer::WriteInteger(std::int64_t value) {
  // The longest 64-bit value, signed or unsigned, takes 20 characters, so the conversion cannot
  // run out of room.
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  Write(text, static_cast<std::size_t>(result.ptr - text));
}

void OutputBuffer::WriteUnsigned(std::uint64_t value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  Write(text, static_cast<std::size_t>(result.ptr - text));
}

bool OutputBuffer::CopyData(std::vector<std::uint8_t>& out) const {
  std::size_t size = 0;
  const std::size_t chunks = ChunkCount();
  for (std::size_t i = 0; i < chunks; ++i) size += Chunk(i).size();
  // Reserves once for all chunks; bytes already in `out` stay in front.
  out.reserve(out.size() + size);
  for (std::size_t i = 0; i < chunks; ++i) {
    const auto chunk = Chunk(i);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return true;
}

std::vector<std::uint8_t> OutputBuffer::GetData() const {
  std::vector<std::uint8_t> data;
  CopyData(data);
  return data;
}

std::string OutputBuffer::GetString(bool clear) {
  std::string text;
  std::size_t size = 0;
  const std::size_t chunks = ChunkCount();
  for (std::size_t i = 0; i < chunks; ++i) size += Chunk(i).size();
  text.reserve(size);
  for (std::size_t i = 0; i < chunks; ++i) {
    const auto chunk = Chunk(i);
    text.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
  }
  if (clear) fill_ = 0;
  return text;
}

void OutputBuffer::Flush(const std::filesystem::path& path) {
  FileHandle file;
  // Opening for writing keeps old content, and the chunks overwrite it from offset 0.
  if (!file.Open(path, false) && !file.Create(path)) {
    KELO_CORE_THROW(CBuffer_Exception, BufferError::CannotReachFile, "Core::OutputBuffer::Flush",
                    "Flush buffer. Cannot open file.");
  }
  // Every held byte goes out (a memory buffer's listed blocks too), then the file ends there.
  std::uint64_t written = 0;
  const std::size_t chunks = ChunkCount();
  for (std::size_t i = 0; i < chunks; ++i) {
    const auto chunk = Chunk(i);
    if (!file.WriteExact(chunk.data(), chunk.size())) {
      KELO_CORE_THROW(CBuffer_Exception, BufferError::CannotReachFile, "Core::OutputBuffer::Flush",
                      "Flush buffer. Cannot write to the file");
    }
    written += chunk.size();
  }
  // Cuts off what remains of a longer old file: 120 bytes written over 500 leave 120.
  if (!file.Truncate(written)) {
    KELO_CORE_THROW(CBuffer_Exception, BufferError::CannotReachFile, "Core::OutputBuffer::Flush",
                    "Flush buffer. Cannot write to the file");
  }
  // Reached only once the file has taken everything, so a raise above keeps the block's bytes.
  fill_ = 0;
  file.Close();
}

// Writes no terminator; the result is the length. The caller's array needs room for the 48
// characters allowed to sign and integer part (the largest float has 39 digits), then the point
// and seven digits.
std::size_t FormatReal(float value, char* out) {
  char* p = out;
  // NaN and infinity are not PDF tokens; a zero keeps the output parseable.
  if (!std::isfinite(value)) {
    std::memcpy(p, "0.0", 3);
    return 3;
  }

  const float magnitude = std::fabs(value);
  const float integerPart = std::floor(magnitude);
  const float fraction = magnitude - integerPart;  // exact in single precision

  // Seven fraction digits, rounded half up; the sum is stored as a float before the floor.
  const float scaled = static_cast<float>(static_cast<double>(fraction) * 1e7 + 0.5);
  auto digits = static_cast<std::uint32_t>(std::floor(scaled));
  double whole = integerPart;
  // Rounding can carry into the integer part. The largest float below 1 scales to about 9999999.9,
  // which becomes 10000000 when stored as a float, so the text is "1.0".
  if (digits >= 10000000u) {
    digits -= 10000000u;
    whole += 1.0;
  }

  // The sign is decided after rounding, so -0.00000001 prints as "0.0", not "-0.0".
  if (std::signbit(value) && (whole != 0.0 || digits != 0)) *p++ = '-';

  if (whole < 9223372036854775808.0) {
    p = std::to_chars(p, out + 48, static_cast<std::uint64_t>(whole)).ptr;
  } else {
    // Every float this large is an integer; print all of its digits.
    p = std::to_chars(p, out + 48, whole, std::chars_format::fixed, 0).ptr;
  }
  *p++ = '.';

  if (digits == 0) {
    *p++ = '0';
  } else {
    // Filled from the right so leading zeros survive: 2.05 gives 500000, then "0500000", then "05"
    // once trailing zeros go. A nonzero value guarantees that the trimming stops.
    char fractionText[7];
    for (int i = 6; i >= 0; --i) {
      fractionText[i] = static_cast<char>('0' + digits % 10);
      digits /= 10;
    }
    int kept = 7;
    while (fractionText[kept - 1] == '0') --kept;
    std::memcpy(p, fractionText, static_cast<std::size_t>(kept));
    p += kept;
  }
  return static_cast<std::size_t>(p - out);
}

std::size_t FormatDecimal(double value, char* out) {
  char* p = out;
  if (!std::isfinite(value)) {
    std::memcpy(p, "0.0", 3);
    return 3;
  }
  const double magnitude = std::fabs(value);
  const double integerPart = std::floor(magnitude);
  // Seven fraction digits, halves away from zero, all in double: the text a real was read from
  // comes back, where a float's rounding would move its last digit on every save.
  auto digits = static_cast<std::uint32_t>(std::floor((magnitude - integerPart) * 1e7 + 0.5));
  double whole = integerPart;
  // For 2.99999996 the fraction rounds up to 10000000, which carries and prints "3.0".
  if (digits >= 10000000u) {
    digits -= 10000000u;
    whole += 1.0;
  }
  if (std::signbit(value) && (whole != 0.0 || digits != 0)) *p++ = '-';
  // Keeps nine bytes back for the tail; the point and seven digits need eight.
  char* const end = out + kDecimalTextBytes - 9;
  p = whole < 9223372036854775808.0 ? std::to_chars(p, end, static_cast<std::uint64_t>(whole)).ptr
                                    : std::to_chars(p, end, whole, std::chars_format::fixed, 0).ptr;
  *p++ = '.';
  if (digits == 0) {
    *p++ = '0';
  } else {
    char fractionText[7];
    for (int i = 6; i >= 0; --i) {
      fractionText[i] = static_cast<char>('0' + digits % 10);
      digits /= 10;
    }
    int kept = 7;
    while (fractionText[kept - 1] == '0') --kept;
    std::memcpy(p, fractionText, static_cast<std::size_t>(kept));
    p += kept;
  }
  return static_cast<std::size_t>(p - out);
}

}  // namespace Core
