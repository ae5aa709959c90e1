#include "common/files/text_file_reader.h"

#include <fstream>
#include <string_view>
#include <utility>

#include "common/files/file_size.h"
#include "common/text_conversion.h"
#include "platform/wide_path.h"

namespace Common {

namespace {

// UTF-16 after its mark; an odd last byte is dropped.
std::wstring FromUtf16(std::string_view bytes, bool bigEndian) {
  std::string units(bytes.substr(0, bytes.size() & ~std::size_t{1}));
  if (!bigEndian) {
    for (std::size_t at = 0; at < units.size(); at += 2) std::swap(units[at], units[at + 1]);
  }
  return FromUtf16BE(units);
}

// Whether the bytes are UTF-8 as the standard forms it: no stray continuation byte, no overlong
// form, no surrogate, nothing past U+10FFFF, no sequence cut off at the end.
bool IsWellFormedUtf8(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (bytes.size() - at < length) return false;
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(bytes[at + i]);
      if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return false;
    }
    at += length;
  }
  return true;
}

}  // namespace

bool TextFileReader::ReadText(std::wstring& text) {
  text.clear();
  buffer_.clear();
  if (path_.empty()) return false;
  const std::uint64_t size = FileSize(path_).Value();
  if (size > 0) {
    std::ifstream file(Platform::ToPath(path_), std::ios::binary);
    if (!file) return false;
    buffer_.resize(static_cast<std::size_t>(size));
    file.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    // A file that shrank meanwhile: only what was read.
    buffer_.resize(static_cast<std::size_t>(file.gcount()));
  }
  if (buffer_.empty()) return true;

  const auto starts = [&](std::string_view mark) {
    return buffer_.size() >= mark.size() && std::string_view(buffer_.data(), mark.size()) == mark;
  };
  if (starts("\xEF\xBB\xBF")) {
    text = Utf8ToWide(std::string_view(buffer_.data() + 3, buffer_.size() - 3));
  } else if (starts("\xFF\xFE")) {
    text = FromUtf16(std::string_view(buffer_.data() + 2, buffer_.size() - 2), false);
  } else if (starts("\xFE\xFF")) {
    text = FromUtf16(std::string_view(buffer_.data() + 2, buffer_.size() - 2), true);
  } else {
    // Without a mark, text that is well-formed UTF-8 is read as UTF-8 whatever the locale (the
    // encoding of text files here); else in the locale's encoding. Either ends at the first zero
    // byte.
    std::string_view bytes(buffer_.data(), buffer_.size());
    bytes = bytes.substr(0, bytes.find('\0'));
    text = IsWellFormedUtf8(bytes) ? Utf8ToWide(bytes) : AnsiToWide(bytes);
  }
  return true;
}

}  // namespace Common
