#pragma once
// Conversions between the program's wide strings (one code point per character) and the narrow
// text of the locale, UTF-8 and big-endian UTF-16.

#include <locale>
#include <string>
#include <string_view>

namespace Common {

// Narrow text in the encoding of the global locale. The text ends at its first NUL; a byte that
// does not decode becomes U+FFFD.
std::wstring AnsiToWide(std::string_view narrow);

// Wide text in the encoding of the global locale. The text ends at its first NUL; a character the
// encoding lacks becomes "?".
std::string WideToAnsi(std::wstring_view wide);

// The UTF-8 bytes of the text, no terminator. A value that is no Unicode scalar (a lone surrogate,
// or above U+10FFFF) becomes U+FFFD.
std::string WideToUtf8(std::wstring_view wide);

// The text of UTF-8 bytes, NULs included. Each byte of a malformed sequence becomes U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);

// Each byte widened by the locale's character-type facet, one character per byte.
std::wstring Widen(std::string_view narrow, const std::locale& locale = std::locale());

// Each character narrowed by the locale's character-type facet, `defaultChar` for those it cannot
// represent.
std::string Narrow(std::wstring_view wide, char defaultChar = '?', const std::locale& locale = std::locale());

// Text from big-endian UTF-16 bytes. Surrogate pairs join into one character and a lone surrogate
// becomes U+FFFD; an odd last byte becomes the character with that byte high and 0 low.
std::wstring FromUtf16BE(std::string_view bytes);

}  // namespace Common
