#pragma once
// The ASCII85Decode filter in both directions.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/codec_result.h"

namespace Core {

// Groups of four bytes as five characters ("z" for four zero bytes), lines of 100
// characters, ending with "~>". Always succeeds.
CodecResult EncodeASCII85(std::span<const std::uint8_t> data);

// Skips white space; fails on a "z" inside a group, a "~" not followed by ">", anything
// but white space after "~>", and any other character outside "!" to "u". The bytes
// decoded before a failure are returned with it.
CodecResult DecodeASCII85(std::span<const std::uint8_t> text, std::size_t maxOutput = kDefaultDecodeCeiling);

}  // namespace Core
