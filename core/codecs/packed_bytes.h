#pragma once
// Sizes of packed sample data (rows padded to whole bytes), as images and their streams hold it.

#include <cstdint>
#include <optional>

namespace Core {

// Bytes of packed image data, computed without overflow; nothing when a size is negative
// or the result does not fit in 64 bits.
std::optional<std::uint64_t> PackedRowBytes(std::int64_t width, std::int64_t components, std::int64_t bitsPerComponent);
std::optional<std::uint64_t> PackedImageBytes(std::int64_t width, std::int64_t height, std::int64_t components,
                                              std::int64_t bitsPerComponent);

}  // namespace Core
