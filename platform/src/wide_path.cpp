#include "platform/wide_path.h"

#include <unicode/utf8.h>

namespace Platform {

namespace {

// The lone surrogates U+DC80 to U+DCFF stand for the bytes 0x80 to 0xFF outside valid UTF-8.
constexpr UChar32 kEscapedByteBase = 0xDC00;
constexpr UChar32 kEscapedByteFirst = kEscapedByteBase + 0x80;
constexpr UChar32 kEscapedByteLast = kEscapedByteBase + 0xFF;
constexpr UChar32 kReplacement = 0xFFFD;

}  // namespace

std::filesystem::path ToPath(std::wstring_view wide) {
  std::string bytes;
  bytes.reserve(wide.size());
  for (const wchar_t c : wide) {
    auto point = static_cast<UChar32>(c);
    if (point >= kEscapedByteFirst && point <= kEscapedByteLast) {
      bytes += static_cast<char>(point - kEscapedByteBase);
      continue;
    }
    if (point < 0 || point > 0x10FFFF || U_IS_SURROGATE(point)) point = kReplacement;
    char units[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(units, length, point);
    bytes.append(units, static_cast<std::size_t>(length));
  }
  return std::filesystem::path(std::move(bytes));
}

std::wstring FromPath(const std::filesystem::path& path) {
  const std::string& bytes = path.native();
  const auto* units = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::wstring wide;
  wide.reserve(bytes.size());
  // A path is bounded far below 2 GiB (PATH_MAX), within ICU's index type.
  const auto length = static_cast<std::int32_t>(bytes.size());
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t start = i;
    UChar32 point = 0;
    U8_NEXT(units, i, length, point);
    if (point < 0) {
      // Each byte of a malformed sequence keeps its place on its own.
      i = start + 1;
      point = kEscapedByteBase + units[start];
    }
    wide += static_cast<wchar_t>(point);
  }
  return wide;
}

}  // namespace Platform
