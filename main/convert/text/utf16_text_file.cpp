/*
 * Encodes wide text as UTF-16, low byte first, and appends it to one binary stream whose error
 * state persists, so a caller can keep writing without checks and learn of a failure from Close.
 */
#include "main/convert/text/utf16_text_file.h"

namespace Converter::TxtConverter {

namespace {

void Put(std::string& out, unsigned unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}

}  // namespace

std::string Utf16TextFile::Encode(const std::wstring& text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (wchar_t c : text) {
    auto code = static_cast<unsigned>(c);
    // Not a character: a lone surrogate or a value past Unicode's range.
    if (code > 0x10FFFF) code = 0xFFFD;
    // Where wchar_t has 16 bits this branch is not reached: the text already holds surrogate
    // pairs, which pass through unchanged.
    if (code >= 0x10000) {
      code -= 0x10000;
      Put(out, 0xD800 + (code >> 10));
      Put(out, 0xDC00 + (code & 0x3FF));
    } else {
      Put(out, code);
    }
  }
  return out;
}

bool Utf16TextFile::Open(const std::string& path) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  out_.write("\xFF\xFE", 2);
  return out_.good();
}

void Utf16TextFile::Write(const std::wstring& text) {
  if (!out_.good()) return;
  const std::string bytes = Encode(text);
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Utf16TextFile::WriteLine(const std::wstring& text) { Write(text + L"\r\n"); }

bool Utf16TextFile::Close() {
  if (!out_.is_open()) return false;
  // Flushing first makes buffered bytes that cannot be written show in the state read next.
  out_.flush();
  const bool good = out_.good();
  out_.close();
  return good && !out_.fail();
}

}  // namespace Converter::TxtConverter
