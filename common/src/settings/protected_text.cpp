#include "protected_text.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/misc.h>

#include "common/protected_data.h"
#include "common/text_conversion.h"

namespace Common::Settings::Detail {

namespace {

// The standard alphabet with '=' padding, on one line.
std::string Base64(std::string_view bytes) {
  std::string text;
  CryptoPP::StringSource(reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size(), true,
                         new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
  return text;
}

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict: whole groups of four, letters of the standard alphabet only, at most two padding
// characters and only at the end (the decoder itself would skip anything it does not know).
std::optional<std::string> FromBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  const std::size_t letters = text.find_last_not_of('=') + 1;
  if (text.size() - letters > 2) return std::nullopt;
  for (std::size_t i = 0; i < letters; ++i) {
    if (!IsBase64Letter(text[i])) return std::nullopt;
  }
  std::string bytes;
  CryptoPP::StringSource(std::string(text), true, new CryptoPP::Base64Decoder(new CryptoPP::StringSink(bytes)));
  return bytes;
}

}  // namespace

// The stored text carries the sealed blob without its magic (the mark says what it is), as the
// values written before the blob had a magic did.
std::optional<std::wstring> ProtectText(std::wstring_view plain, std::string_view context) {
  std::string message = WideToUtf8(plain);
  const std::optional<std::string> sealed =
      ProtectData({reinterpret_cast<const std::uint8_t*>(message.data()), message.size()}, context);
  CryptoPP::SecureWipeBuffer(reinterpret_cast<CryptoPP::byte*>(message.data()), message.capacity());
  if (!sealed) return std::nullopt;
  return std::wstring(kProtectedMark) +
         Utf8ToWide(Base64(std::string_view(*sealed).substr(kProtectedDataMagic.size())));
}

std::optional<std::wstring> UnprotectText(std::wstring_view stored, std::string_view context) {
  if (stored.substr(0, kProtectedMark.size()) != kProtectedMark) return std::nullopt;
  const std::optional<std::string> sealed = FromBase64(WideToUtf8(stored.substr(kProtectedMark.size())));
  if (!sealed) return std::nullopt;
  SecretBytes message;
  if (!UnprotectData(std::string(kProtectedDataMagic) + *sealed, context, message)) return std::nullopt;
  return Utf8ToWide({reinterpret_cast<const char*>(message.data()), message.size()});
}

}  // namespace Common::Settings::Detail
