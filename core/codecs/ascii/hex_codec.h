#pragma once
// The ASCIIHexDecode filter in both directions, also used for hexadecimal strings.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/codec_result.h"

namespace Core {

// Two lower-case digits per byte, no end marker.
CodecResult HexEncode(std::span<const std::uint8_t> data);

// Pairs of digits give bytes, high digit first; ">" ends the data; every byte that is not a
// hexadecimal digit is skipped; a final unpaired digit is completed with 0. Empty input
// succeeds with no data; a lone ">" fails.
CodecResult HexDecode(std::span<const std::uint8_t> text, std::size_t maxOutput = kDefaultDecodeCeiling);

}  // namespace Core
