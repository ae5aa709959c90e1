#pragma once
// Secrets kept on disk for the current user only (settings passwords, the keys of signing
// identities): sealed with AES-256-GCM under the per-user key of the settings store, so that they
// never sit in a file in the clear, and so that a changed byte is noticed.
//
// A sealed blob is the four bytes of kProtectedDataMagic, a 12-byte nonce, the cipher text and a
// 16-byte tag. The magic never starts with 0x30, so a blob is never mistaken for a DER structure
// (older identity files hold their keys as plain DER).

#include <cryptopp/secblock.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Common {

inline constexpr std::string_view kProtectedDataMagic{"KPD\x01", 4};

// Bytes whose memory is overwritten before it is given back: the plain side of protected data.
using SecretBytes = std::vector<std::uint8_t, CryptoPP::AllocatorWithCleanup<std::uint8_t>>;

// The sealed form of `plain`, bound to `context` (what the secret is for, so that a blob cannot be
// moved to another use); nothing when no key is available.
std::optional<std::string> ProtectData(std::span<const std::uint8_t> plain, std::string_view context);

// Opens a blob of ProtectData into `plain`; false (and `plain` empty) when it does not carry the
// magic, is cut short or changed, or was sealed under another key or context.
bool UnprotectData(std::string_view blob, std::string_view context, SecretBytes& plain);

// Whether `blob` starts with the magic (it may still fail to open).
inline bool IsProtectedData(std::string_view blob) { return blob.starts_with(kProtectedDataMagic); }

}  // namespace Common
