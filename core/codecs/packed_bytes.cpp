/*
 * Turns sample dimensions into byte counts: a row is rounded up to whole bytes first, and the
 * image is that padded row times the height. A step that would overflow gives nullopt.
 */
#include "core/codecs/packed_bytes.h"

#include <limits>

namespace Core {

std::optional<std::uint64_t> PackedRowBytes(std::int64_t width, std::int64_t components,
                                            std::int64_t bitsPerComponent) {
  if (width < 0 || components < 0 || bitsPerComponent < 0) return std::nullopt;
  std::uint64_t bits = 0;
  // The last test keeps the + 7 below from wrapping round to a tiny row.
  if (__builtin_mul_overflow(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(components), &bits) ||
      __builtin_mul_overflow(bits, static_cast<std::uint64_t>(bitsPerComponent), &bits) ||
      bits > std::numeric_limits<std::uint64_t>::max() - 7) {
    return std::nullopt;
  }
  // 415 one-bit samples take (415 + 7) / 8 = 52 bytes.
  return (bits + 7) / 8;
}

std::optional<std::uint64_t> PackedImageBytes(std::int64_t width, std::int64_t height, std::int64_t components,
                                              std::int64_t bitsPerComponent) {
  const auto row = PackedRowBytes(width, components, bitsPerComponent);
  if (!row || height < 0) return std::nullopt;
  std::uint64_t total = 0;
  if (__builtin_mul_overflow(*row, static_cast<std::uint64_t>(height), &total)) return std::nullopt;
  return total;
}

}  // namespace Core
