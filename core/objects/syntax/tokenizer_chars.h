#pragma once
// Byte classes of PDF file syntax as the tokenizer sees them, one table lookup per test.

#include <array>
#include <cstdint>

namespace Core::TokenChars {

enum : std::uint8_t {
  kWhite = 1,  // 0x00, 0x09, 0x0A, 0x0C, 0x0D, 0x20 (0x0B is not white space)
  kTerminator = 2,  // ends a name: white space and ( ) < > [ ] { } / %
  kKeyword = 4,  // may stand in a bare word: A-Z, a-z, 0, 1, *, " and '
  kDigit = 8,  // 0-9
  kHex = 16,  // 0-9, A-F, a-f
  kLetter = 32,  // A-Z, a-z
};

inline constexpr std::array<std::uint8_t, 256> kTable = [] {
  std::array<std::uint8_t, 256> t{};
  for (int c : {0x00, 0x09, 0x0A, 0x0C, 0x0D, 0x20}) t[c] |= kWhite | kTerminator;
  for (int c : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'}) t[c] |= kTerminator;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] |= kKeyword | kLetter;
  for (int c = 'a'; c <= 'z'; ++c) t[c] |= kKeyword | kLetter;
  for (int c : {'0', '1', '*', '"', '\''}) t[c] |= kKeyword;
  for (int c = '0'; c <= '9'; ++c) t[c] |= kDigit | kHex;
  for (int c = 'A'; c <= 'F'; ++c) t[c] |= kHex;
  for (int c = 'a'; c <= 'f'; ++c) t[c] |= kHex;
  return t;
}();

inline bool IsWhite(std::uint8_t c) { return (kTable[c] & kWhite) != 0; }
inline bool IsTerminator(std::uint8_t c) { return (kTable[c] & kTerminator) != 0; }
inline bool IsKeywordChar(std::uint8_t c) { return (kTable[c] & kKeyword) != 0; }
inline bool IsDigit(std::uint8_t c) { return (kTable[c] & kDigit) != 0; }
inline bool IsHexDigit(std::uint8_t c) { return (kTable[c] & kHex) != 0; }
inline bool IsLetter(std::uint8_t c) { return (kTable[c] & kLetter) != 0; }

// Value of a hexadecimal digit; only meaningful when IsHexDigit holds.
inline int HexValue(std::uint8_t c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

}  // namespace Core::TokenChars
