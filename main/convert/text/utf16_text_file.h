#pragma once
// The plain-text output file: UTF-16 little-endian after the byte-order mark FF FE. Characters
// above U+FFFF become surrogate pairs. A file that cannot be opened, or a write that fails, puts
// the file in a failed state in which further writes are dropped.

#include <fstream>
#include <string>

namespace Converter::TxtConverter {

class Utf16TextFile {
 public:
  // Creates (or empties) the file and writes the byte-order mark.
  bool Open(const std::string& path);
  void Write(const std::wstring& text);
  // Text and CR LF.
  void WriteLine(const std::wstring& text);
  // False when anything failed since Open, the close included.
  bool Close();
  bool Failed() const { return !out_.good(); }

  // The bytes of `text` in this encoding (no byte-order mark).
  static std::string Encode(const std::wstring& text);

 private:
  std::ofstream out_;
};

}  // namespace Converter::TxtConverter
