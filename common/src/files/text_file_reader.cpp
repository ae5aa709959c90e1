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
    // AnsiToWide ends at the first zero byte.
    text = AnsiToWide(std::string_view(buffer_.data(), buffer_.size()));
  }
  return true;
}

}  // namespace Common
