#pragma once
// A wide-character stream buffer over a file in UTF-8, the encoding every reader of word-processing
// packages takes: values that are no character (lone surrogates, values past U+10FFFF) become
// U+FFFD. Writing fails (and the stream turns bad) when the file cannot take the bytes.

#include <array>
#include <cstdio>
#include <filesystem>
#include <streambuf>
#include <string>

namespace Converter::WordConverter {

class Utf8FileBuffer : public std::wstreambuf {
 public:
  Utf8FileBuffer();
  ~Utf8FileBuffer() override;
  Utf8FileBuffer(const Utf8FileBuffer&) = delete;
  Utf8FileBuffer& operator=(const Utf8FileBuffer&) = delete;

  // Creates or empties the file; false when it cannot be opened.
  bool Open(const std::filesystem::path& path);
  bool IsOpen() const { return file_ != nullptr; }
  // Writes what is buffered and closes the file; false when any write since Open failed, the
  // last ones and the close included.
  bool Close();

  // The bytes of `text` in this encoding.
  static std::string Encode(std::wstring_view text);

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Flush();

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::array<wchar_t, 4096> buffer_{};
};

}  // namespace Converter::WordConverter
