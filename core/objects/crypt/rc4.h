#pragma once
// The RC4 stream cipher, through Crypto++. One operation both encrypts and decrypts.

#include <cstdint>
#include <span>
#include <vector>

namespace Core {

// `data` combined with the key stream of `key` (1 to 256 bytes); the output is as long as the
// input. An empty key raises std::logic_error.
std::vector<std::uint8_t> Rc4Transform(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
// The same, in place.
void Rc4TransformInPlace(std::span<const std::uint8_t> key, std::span<std::uint8_t> data);

}  // namespace Core
