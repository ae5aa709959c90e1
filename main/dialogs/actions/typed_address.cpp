/*
 * Converts an address between the text a user edits and the ASCII form that is stored. Storing
 * works byte by byte on the UTF-8 text; reading back scans for escapes and decodes a run of them
 * only when it spells exactly one character. The two are not strict inverses: a typed "%C3%A4" is
 * stored unchanged and comes back as "ä".
 */
#include "main/dialogs/actions/typed_address.h"

#include <array>
#include <optional>

#include "common/text_conversion.h"

namespace Dialogs {

namespace {

constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// Positions past the end give nothing, so callers may probe beyond the text.
std::optional<unsigned char> HexByte(std::string_view uri, std::size_t at) {
  if (at + 3 > uri.size() || uri[at] != '%') return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = at + 1; i < at + 3; ++i) {
    const char c = uri[i];
    value <<= 4;
    if (c >= '0' && c <= '9')
      value |= static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F')
      value |= static_cast<unsigned>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      value |= static_cast<unsigned>(c - 'a' + 10);
    else
      return std::nullopt;
  }
  return static_cast<unsigned char>(value);
}

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
  // C0 and C1 could only begin overlong forms, and bytes above F4 would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::string TypedAddressToUri(std::wstring_view typed) {
  std::string uri;
  for (const unsigned char byte : Common::WideToUtf8(typed)) {
    // The byte must be unsigned: 0xC3 then gives the digits 12 and 3, "%C3".
    if (byte > 0x20 && byte < 0x7F) {
      uri += static_cast<char>(byte);
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xF];
    }
  }
  return uri;
}

std::wstring UriToTypedAddress(std::string_view uri) {
  std::wstring typed;
  std::size_t plain = 0;  // start of the bytes not yet taken over
  for (std::size_t at = 0; at < uri.size();) {
    const std::optional<unsigned char> lead = HexByte(uri, at);
    const std::size_t length = lead ? SequenceLength(*lead) : 0;
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i) {
      const std::optional<unsigned char> byte = HexByte(uri, at + 3 * i);
      // Stopping early leaves `bytes` shorter than `length`, which rejects the run below.
      if (!byte || (i > 0 && (*byte & 0xC0) != 0x80)) break;
      bytes += static_cast<char>(*byte);
    }
    const std::wstring decoded = bytes.size() == length && length > 0 ? Common::Utf8ToWide(bytes) : std::wstring();
    // One character, no replacement: the escapes spelled it.
    if (decoded.size() == 1 && decoded[0] != L'\uFFFD') {
      typed += Common::Utf8ToWide(uri.substr(plain, at - plain));
      typed += decoded;
      at += 3 * length;
      plain = at;
    } else {
      // One byte only, so in "%80%C3%A4" the scan still finds the valid run.
      ++at;
    }
  }
  typed += Common::Utf8ToWide(uri.substr(plain));
  return typed;
}

}  // namespace Dialogs
