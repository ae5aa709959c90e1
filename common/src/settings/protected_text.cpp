#include "protected_text.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "common/text_conversion.h"
#include "platform/registry_secret.h"

namespace Common::Settings::Detail {

namespace {

constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Wipes secrets when they go out of scope.
struct SecretBytes {
  std::string bytes;
  ~SecretBytes() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

std::string Base64(const std::string& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int length = EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::string bytes(text.size() / 4 * 3, '\0');
  int length = EVP_DecodeBlock(Bytes(bytes), Bytes(text), static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  // The block decoder counts the padding as zero bytes.
  std::size_t padding = text.size() - text.find_last_not_of('=') - 1;
  if (padding > 2) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(length) - padding);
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
  std::string sealed(kNonceSize + message.bytes.size() + kTagSize, '\0');
  unsigned char* nonce = Bytes(sealed);
  unsigned char* body = nonce + kNonceSize;
  if (RAND_bytes(nonce, kNonceSize) != 1) return std::nullopt;

  CipherContext cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  int tail = 0;
  if (!cipher || EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, Bytes(key.bytes), nonce) != 1 ||
      EVP_EncryptUpdate(cipher.get(), nullptr, &length, Bytes(context), static_cast<int>(context.size())) != 1 ||
      EVP_EncryptUpdate(cipher.get(), body, &length, Bytes(message.bytes), static_cast<int>(message.bytes.size())) !=
          1 ||
      EVP_EncryptFinal_ex(cipher.get(), body + length, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + message.bytes.size()) != 1) {
    return std::nullopt;
  }
  return std::wstring(kProtectedMark) + Utf8ToWide(Base64(sealed));
}

std::optional<std::wstring> UnprotectText(std::wstring_view stored, std::string_view context) {
  if (stored.substr(0, kProtectedMark.size()) != kProtectedMark) return std::nullopt;
  std::optional<std::string> sealed = FromBase64(WideToUtf8(stored.substr(kProtectedMark.size())));
  if (!sealed || sealed->size() < static_cast<std::size_t>(kNonceSize + kTagSize)) return std::nullopt;
  SecretBytes key;
  if (!LoadKey(key)) return std::nullopt;

  const auto* nonce = Bytes(*sealed);
  const unsigned char* body = nonce + kNonceSize;
  const std::size_t bodySize = sealed->size() - kNonceSize - kTagSize;
  std::string tag = sealed->substr(kNonceSize + bodySize);
  SecretBytes message{std::string(bodySize, '\0')};
  CipherContext cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  int tail = 0;
  if (!cipher || EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, Bytes(key.bytes), nonce) != 1 ||
      EVP_DecryptUpdate(cipher.get(), nullptr, &length, Bytes(context), static_cast<int>(context.size())) != 1 ||
      EVP_DecryptUpdate(cipher.get(), Bytes(message.bytes), &length, body, static_cast<int>(bodySize)) != 1 ||
      EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(cipher.get(), Bytes(message.bytes) + length, &tail) != 1) {
    return std::nullopt;  // another key, or the text was changed
  }
  return Utf8ToWide(message.bytes);
}

}  // namespace Common::Settings::Detail
