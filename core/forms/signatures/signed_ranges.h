#pragma once
// The two byte ranges a PDF signature covers, as its ByteRange gives them, checked against the
// file before a byte is digested: four non-negative numbers, the first range from 0, the gap
// between the ranges exactly the signature's own Contents string, the second range ending within
// the file, no sum overflowing. A ByteRange that fails any of these covers nothing.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Core {

class FileHandle;

struct SignedRanges {
  std::uint64_t firstLength = 0;
  std::uint64_t secondStart = 0;
  std::uint64_t secondLength = 0;

  // The first byte after the second range.
  std::uint64_t End() const { return secondStart + secondLength; }
  std::uint64_t Size() const { return firstLength + secondLength; }

  // The ranges of `byteRange` in `file` whose gap holds "<", the hexadecimal digits of
  // `contents` (either case) and ">"; nothing otherwise. The gap is read in pieces of
  // kPieceSize bytes, so a hostile ByteRange costs no memory.
  static std::optional<SignedRanges> Check(const std::vector<std::int64_t>& byteRange, std::string_view contents,
                                           const FileHandle& file);
};

// Signed bytes are read in pieces of this size.
inline constexpr std::size_t kSignedPieceSize = 64 * 1024;

}  // namespace Core
