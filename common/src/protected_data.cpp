#include "common/protected_data.h"

#include <cryptopp/aes.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>

#include "platform/registry_secret.h"

namespace Common {

namespace {

constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

const CryptoPP::byte* Bytes(std::string_view text) { return reinterpret_cast<const CryptoPP::byte*>(text.data()); }

bool LoadKey(CryptoPP::SecByteBlock& key) {
  std::string bytes;
  const bool loaded = Platform::Registry::LoadSecretKey(bytes) == Platform::Error::Success &&
                      bytes.size() == Platform::Registry::kSecretKeySize;
  if (loaded) key.Assign(Bytes(bytes), bytes.size());
  CryptoPP::SecureWipeBuffer(reinterpret_cast<CryptoPP::byte*>(bytes.data()), bytes.capacity());
  return loaded;
}

}  // namespace

std::optional<std::string> ProtectData(std::span<const std::uint8_t> plain, std::string_view context) {
  CryptoPP::SecByteBlock key;
  if (!LoadKey(key)) return std::nullopt;
  static const CryptoPP::byte nothing = 0;
  const CryptoPP::byte* message = plain.empty() ? &nothing : plain.data();
  const std::size_t header = kProtectedDataMagic.size();
  std::string sealed(header + kNonceSize + plain.size() + kTagSize, '\0');
  sealed.replace(0, header, kProtectedDataMagic);
  CryptoPP::byte* nonce = reinterpret_cast<CryptoPP::byte*>(sealed.data()) + header;
  CryptoPP::byte* body = nonce + kNonceSize;
  try {
    CryptoPP::OS_GenerateRandomBlock(false, nonce, kNonceSize);
    CryptoPP::GCM<CryptoPP::AES>::Encryption cipher;
    cipher.SetKeyWithIV(key, key.size(), nonce, kNonceSize);
    cipher.EncryptAndAuthenticate(body, body + plain.size(), kTagSize, nonce, kNonceSize, Bytes(context),
                                  context.size(), message, plain.size());
  } catch (const CryptoPP::Exception&) {
    return std::nullopt;
  }
  return sealed;
}

bool UnprotectData(std::string_view blob, std::string_view context, SecretBytes& plain) {
  plain.clear();
  if (!IsProtectedData(blob)) return false;
  const std::string_view sealed = blob.substr(kProtectedDataMagic.size());
  if (sealed.size() < kNonceSize + kTagSize) return false;
  CryptoPP::SecByteBlock key;
  if (!LoadKey(key)) return false;

  const CryptoPP::byte* nonce = Bytes(sealed);
  const CryptoPP::byte* body = nonce + kNonceSize;
  const std::size_t bodySize = sealed.size() - kNonceSize - kTagSize;
  // One byte more than the message, so that an empty one still has a place to be written to.
  SecretBytes opened(bodySize + 1);
  try {
    CryptoPP::GCM<CryptoPP::AES>::Decryption cipher;
    cipher.SetKeyWithIV(key, key.size(), nonce, kNonceSize);
    if (!cipher.DecryptAndVerify(opened.data(), body + bodySize, kTagSize, nonce, kNonceSize, Bytes(context),
                                 context.size(), body, bodySize)) {
      return false;  // another key or context, or the blob was changed
    }
  } catch (const CryptoPP::Exception&) {
    return false;
  }
  opened.resize(bodySize);
  plain.swap(opened);
  return true;
}

}  // namespace Common
