#include "protected_text.h"

#include <cryptopp/aes.h>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>
#include <cryptopp/misc.h>
#include <cryptopp/osrng.h>

#include "common/text_conversion.h"
#include "platform/registry_secret.h"

namespace Common::Settings::Detail {

namespace {

constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

// Wipes secrets when they go out of scope.
struct SecretBytes {
  std::string bytes;
  ~SecretBytes() { CryptoPP::SecureWipeBuffer(reinterpret_cast<CryptoPP::byte*>(bytes.data()), bytes.size()); }
};

const CryptoPP::byte* Bytes(std::string_view text) { return reinterpret_cast<const CryptoPP::byte*>(text.data()); }
CryptoPP::byte* Bytes(std::string& text) { return reinterpret_cast<CryptoPP::byte*>(text.data()); }

// The standard alphabet with '=' padding, on one line.
std::string Base64(const std::string& bytes) {
  std::string text;
  CryptoPP::StringSource(bytes, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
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

bool LoadKey(SecretBytes& key) {
  return Platform::Registry::LoadSecretKey(key.bytes) == Platform::Error::Success &&
         key.bytes.size() == Platform::Registry::kSecretKeySize;
}

}  // namespace

std::optional<std::wstring> ProtectText(std::wstring_view plain, std::string_view context) {
  SecretBytes key;
  if (!LoadKey(key)) return std::nullopt;
  SecretBytes message{WideToUtf8(plain)};
  // Nonce, cipher text, tag.
  std::string sealed(kNonceSize + message.bytes.size() + kTagSize, '\0');
  CryptoPP::byte* nonce = Bytes(sealed);
  CryptoPP::byte* body = nonce + kNonceSize;
  try {
    CryptoPP::OS_GenerateRandomBlock(false, nonce, kNonceSize);
    CryptoPP::GCM<CryptoPP::AES>::Encryption cipher;
    cipher.SetKeyWithIV(Bytes(key.bytes), key.bytes.size(), nonce, kNonceSize);
    cipher.EncryptAndAuthenticate(body, body + message.bytes.size(), kTagSize, nonce, kNonceSize, Bytes(context),
                                  context.size(), Bytes(message.bytes), message.bytes.size());
  } catch (const CryptoPP::Exception&) {
    return std::nullopt;
  }
  return std::wstring(kProtectedMark) + Utf8ToWide(Base64(sealed));
}

std::optional<std::wstring> UnprotectText(std::wstring_view stored, std::string_view context) {
  if (stored.substr(0, kProtectedMark.size()) != kProtectedMark) return std::nullopt;
  std::optional<std::string> sealed = FromBase64(WideToUtf8(stored.substr(kProtectedMark.size())));
  if (!sealed || sealed->size() < kNonceSize + kTagSize) return std::nullopt;
  SecretBytes key;
  if (!LoadKey(key)) return std::nullopt;

  const CryptoPP::byte* nonce = Bytes(*sealed);
  const CryptoPP::byte* body = nonce + kNonceSize;
  const std::size_t bodySize = sealed->size() - kNonceSize - kTagSize;
  SecretBytes message{std::string(bodySize, '\0')};
  try {
    CryptoPP::GCM<CryptoPP::AES>::Decryption cipher;
    cipher.SetKeyWithIV(Bytes(key.bytes), key.bytes.size(), nonce, kNonceSize);
    if (!cipher.DecryptAndVerify(Bytes(message.bytes), body + bodySize, kTagSize, nonce, kNonceSize, Bytes(context),
                                 context.size(), body, bodySize)) {
      return std::nullopt;  // another key, or the text was changed
    }
  } catch (const CryptoPP::Exception&) {
    return std::nullopt;
  }
  return Utf8ToWide(message.bytes);
}

}  // namespace Common::Settings::Detail
