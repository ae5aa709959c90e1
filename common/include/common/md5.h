#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Common {

// The MD5 digest (RFC 1321) of `length` bytes at `bytes`.
void ComputeMd5(const void* bytes, std::size_t length, std::span<std::uint8_t, 16> digest);

}  // namespace Common
