#pragma once
// Reads a whole text file into a wide string, its encoding told by its byte-order mark.

#include <string>
#include <vector>

namespace Common {

class TextFileReader {
 public:
  explicit TextFileReader(std::wstring path) : path_(std::move(path)) {}

  // UTF-8 (EF BB BF), UTF-16 little-endian (FF FE) or big-endian (FE FF) after their marks; without
  // a mark, up to the first zero byte, UTF-8 when the bytes are well-formed UTF-8, else the
  // locale's narrow encoding. An odd last byte after a UTF-16 mark is
  // dropped. False for an empty path or a file that exists but cannot be opened; a missing or
  // empty file gives true and an empty text.
  bool ReadText(std::wstring& text);

 private:
  std::wstring path_;
  std::vector<char> buffer_;
};

}  // namespace Common
