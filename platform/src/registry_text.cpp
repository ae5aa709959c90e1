// Text and number encodings of stored values: UTF-8 at the byte boundary of the store.
#include <unicode/utf8.h>

#include <algorithm>

#include "platform/registry.h"
#include "registry_store.h"

namespace Platform::Registry {

namespace Detail {

std::string ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    auto point = static_cast<UChar32>(c);
    if (point < 0 || point > 0x10FFFF || U_IS_SURROGATE(point)) point = 0xFFFD;
    char units[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(units, length, point);
    out.append(units, static_cast<std::size_t>(length));
  }
  return out;
}

std::wstring FromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // Stored values are bounded far below 2 GiB; walk in slices that fit ICU's index type anyway.
  std::size_t offset = 0;
  while (offset < text.size()) {
    auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size() - offset, 1u << 30));
    std::int32_t i = 0;
    while (i < length) {
      UChar32 point = 0;
      U8_NEXT_OR_FFFD(bytes + offset, i, length, point);
      out.push_back(static_cast<wchar_t>(point));
    }
    offset += static_cast<std::size_t>(i);
  }
  return out;
}

}  // namespace Detail

std::string StringData(std::wstring_view text) {
  std::string data = Detail::ToUtf8(text);
  data.push_back('\0');
  return data;
}

std::wstring TextOfData(std::string_view data) {
  return Detail::FromUtf8(data.substr(0, std::min(data.find('\0'), data.size())));
}

std::string DwordData(std::uint32_t number) {
  std::string data(4, '\0');
  for (int i = 0; i < 4; ++i) data[static_cast<std::size_t>(i)] = static_cast<char>((number >> (8 * i)) & 0xFF);
  return data;
}

}  // namespace Platform::Registry
