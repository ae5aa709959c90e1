#include "main/convert/word/utf16_file_buffer.h"

namespace Converter::WordConverter {

namespace {

void PutUnit(std::string& out, unsigned unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8 & 0xFF));
}

}  // namespace

Utf16FileBuffer::Utf16FileBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

Utf16FileBuffer::~Utf16FileBuffer() { Close(); }

std::string Utf16FileBuffer::Encode(std::wstring_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (const wchar_t c : text) {
    auto code = static_cast<unsigned>(c);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code >= 0x10000) {
      code -= 0x10000;
      PutUnit(out, 0xD800 + (code >> 10));
      PutUnit(out, 0xDC00 + (code & 0x3FF));
    } else {
      PutUnit(out, code);
    }
  }
  return out;
}

bool Utf16FileBuffer::Open(const std::filesystem::path& path) {
  Close();
  failed_ = false;
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

bool Utf16FileBuffer::Flush() {
  const std::wstring_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  if (pending.empty()) return !failed_;
  if (file_ == nullptr) {
    failed_ = true;
    return false;
  }
  const std::string bytes = Encode(pending);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
  return !failed_;
}

Utf16FileBuffer::int_type Utf16FileBuffer::overflow(int_type c) {
  if (!Flush()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int Utf16FileBuffer::sync() {
  if (!Flush()) return -1;
  return file_ != nullptr && std::fflush(file_) == 0 ? 0 : -1;
}

bool Utf16FileBuffer::Close() {
  if (file_ == nullptr) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return false;
  }
  bool good = Flush();
  // The close reports what the system could not write of the last bytes.
  if (std::fflush(file_) != 0) good = false;
  if (std::fclose(file_) != 0) good = false;
  file_ = nullptr;
  return good;
}

}  // namespace Converter::WordConverter
