#pragma once
// Containers for passwords and keys: their memory is overwritten before it is given back, so
// that no secret survives in freed memory. They never use an inline small-string buffer.

#include <cryptopp/misc.h>
#include <cryptopp/secblock.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Core {

// Password bytes, file keys, object keys and digests made from them.
using SecretBytes = std::vector<std::uint8_t, CryptoPP::AllocatorWithCleanup<std::uint8_t>>;
// A password as the user typed it.
using SecretText = std::vector<wchar_t, CryptoPP::AllocatorWithCleanup<wchar_t>>;

inline SecretBytes MakeSecret(std::span<const std::uint8_t> bytes) { return SecretBytes(bytes.begin(), bytes.end()); }

inline SecretText MakeSecretText(std::wstring_view text) { return SecretText(text.begin(), text.end()); }

inline std::wstring_view ViewOf(const SecretText& text) { return {text.data(), text.size()}; }

inline std::span<const std::uint8_t> ViewOf(const SecretBytes& bytes) { return {bytes.data(), bytes.size()}; }

// Overwrites everything a string holds (its inline buffer included) and empties it.
template <class Char>
void WipeString(std::basic_string<Char>& text) {
  CryptoPP::SecureWipeBuffer(reinterpret_cast<std::uint8_t*>(text.data()), text.capacity() * sizeof(Char));
  text.clear();
}

}  // namespace Core
