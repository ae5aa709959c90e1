#pragma once
// Byte data for tests: patterns, seeded random bytes and hexadecimal text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KeloTest {

using Bytes = std::vector<std::uint8_t>;

// Bytes whose value tells their offset apart within any 251-byte window.
std::string PatternBytes(std::size_t size, unsigned salt = 0);
// The same bytes for the same seed on every run; values below `alphabet`.
Bytes RandomBytes(std::size_t size, std::uint32_t seed, int alphabet = 256);

// Lower-case hexadecimal text and back (pairs of digits; a trailing odd digit is ignored).
std::string ToHex(std::span<const std::uint8_t> bytes);
std::string ToHex(std::string_view bytes);
Bytes FromHex(std::string_view hex);
std::string StringOf(std::span<const std::uint8_t> bytes);

}  // namespace KeloTest
