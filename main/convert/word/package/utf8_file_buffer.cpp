#include "main/convert/word/package/utf8_file_buffer.h"

#include "common/text_conversion.h"

namespace Converter::WordConverter {

Utf8FileBuffer::Utf8FileBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

Utf8FileBuffer::~Utf8FileBuffer() { Close(); }

std::string Utf8FileBuffer::Encode(std::wstring_view text) { return Common::WideToUtf8(text); }

bool Utf8FileBuffer::Open(const std::filesystem::path& path) {
  Close();
  failed_ = false;
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

bool Utf8FileBuffer::Flush() {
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

Utf8FileBuffer::int_type Utf8FileBuffer::overflow(int_type c) {
  if (!Flush()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int Utf8FileBuffer::sync() {
  if (!Flush()) return -1;
  return file_ != nullptr && std::fflush(file_) == 0 ? 0 : -1;
}

bool Utf8FileBuffer::Close() {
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
