/*
 * Decides whether the four ByteRange numbers may select the bytes that a signature digest runs
 * over. Check first tests the numbers by themselves, then against the width of the contents and
 * the size of the file, and reads the file last. GapIsContents therefore walks a gap whose width
 * is already known to match, comparing it piece by piece and stopping at the first difference.
 */
#include "core/forms/signatures/signed_ranges.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/objects/base/file_handle.h"

namespace Core {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether the file holds, from `start`, "<", two digits per byte of `contents` and ">".
bool GapIsContents(const FileHandle& file, std::uint64_t start, std::string_view contents) {
  std::string piece;
  std::size_t byte = 0;  // the contents byte the next digit pair encodes
  int high = -1;  // the first digit of a pair, -1 between pairs
  const std::uint64_t length = 2 * static_cast<std::uint64_t>(contents.size()) + 2;
  for (std::uint64_t done = 0; done < length;) {
    piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kSignedPieceSize, length - done)));
    std::size_t count = 0;
    if (!file.ReadAt(piece.data(), piece.size(), start + done, count) || count != piece.size()) return false;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t at = done + i;
      const char c = piece[i];
      if (at == 0) {
        if (c != '<') return false;
      } else if (at == length - 1) {
        if (c != '>') return false;
      } else {
        const int digit = HexValue(c);
        if (digit < 0) return false;
        // With "<" at offset 0 the pairs start at odd offsets, so the pair at 65535 and 65536 is
        // split between two pieces. That is why `high` and `byte` live outside the read loop.
        if (high < 0) {
          high = digit;
        } else {
          // Where char is signed, a byte such as 0xA3 would compare as negative without the cast
          // and never equal 10 * 16 + 3 = 163.
          if (static_cast<unsigned char>(contents[byte]) != high * 16 + digit) return false;
          ++byte;
          high = -1;
        }
      }
    }
    done += count;
  }
  return true;
}

}  // namespace

std::optional<SignedRanges> SignedRanges::Check(const std::vector<std::int64_t>& byteRange, std::string_view contents,
                                                const FileHandle& file) {
  if (byteRange.size() != 4 || contents.empty()) return std::nullopt;
  if (std::any_of(byteRange.begin(), byteRange.end(), [](std::int64_t n) { return n < 0; })) return std::nullopt;
  if (byteRange[0] != 0) return std::nullopt;
  SignedRanges ranges;
  ranges.firstLength = static_cast<std::uint64_t>(byteRange[1]);
  ranges.secondStart = static_cast<std::uint64_t>(byteRange[2]);
  ranges.secondLength = static_cast<std::uint64_t>(byteRange[3]);
  // Both numbers are below 2^63, so their sum cannot wrap an unsigned 64-bit value.
  if (ranges.secondStart < ranges.firstLength) return std::nullopt;
  const std::uint64_t gap = ranges.secondStart - ranges.firstLength;
  // Exact equality, so 2048 bytes of contents need a gap of 4098.
  if (gap != 2 * static_cast<std::uint64_t>(contents.size()) + 2) return std::nullopt;
  if (ranges.End() > file.GetSize()) return std::nullopt;
  if (!GapIsContents(file, ranges.firstLength, contents)) return std::nullopt;
  return ranges;
}

}  // namespace Core
