#pragma once
// SHA-1 and SHA-256 digests of bytes we hash ourselves (MD5 is in md5.h).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Common {

// The SHA-1 digest (FIPS 180-4) of `length` bytes at `bytes`.
void ComputeSha1(const void* bytes, std::size_t length, std::span<std::uint8_t, 20> digest);
// The SHA-256 digest (FIPS 180-4) of `length` bytes at `bytes`.
void ComputeSha256(const void* bytes, std::size_t length, std::span<std::uint8_t, 32> digest);

// A digest as lower-case hexadecimal digits, two per byte.
std::string DigestToHex(std::span<const std::uint8_t> digest);

}  // namespace Common
