#include "core/objects/crypt/crypt_algorithm_aes128.h"

#include <stdexcept>

#include "core/objects/base/core_exception.h"

namespace Core {

// Step e of Algorithm 1 of ISO 32000-1 (7.6.2) for AES, also Algorithm 1.A of ISO 32000-2: CBC
// with a random 16-byte initialisation vector in front and PKCS #5 padding (RFC 2898).
std::vector<std::uint8_t> AesEncryptWithRandomIv(AesCipher& aes, std::span<const std::uint8_t> key,
                                                 std::span<const std::uint8_t> data) {
  if (data.empty()) return {};
  const std::size_t padding = AesCipher::kBlockSize - data.size() % AesCipher::kBlockSize;
  const Core::SecretBytes iv = CryptAlgorithm::RandomBytes(AesCipher::kBlockSize);
  std::vector<std::uint8_t> buffer(iv.begin(), iv.end());
  buffer.reserve(AesCipher::kBlockSize + data.size() + padding);
  buffer.insert(buffer.end(), data.begin(), data.end());
  buffer.insert(buffer.end(), padding, static_cast<std::uint8_t>(padding));
  aes.SetEncryptKey(key);
  aes.EncryptBlocks(buffer, buffer, AesCipher::CBC);
  return buffer;
}

// The inverse of the above (ISO 32000-1, 7.6.2; ISO 32000-2, Algorithm 1.A).
std::vector<std::uint8_t> AesDecryptWithIv(AesCipher& aes, std::span<const std::uint8_t> key,
                                           std::span<const std::uint8_t> data, const char* sizeError) {
  if (data.size() % AesCipher::kBlockSize != 0) throw CObjects_Exception(ObjectError::CannotLoad, sizeError);
  if (data.empty()) return {};
  std::vector<std::uint8_t> plain(data.size());
  aes.SetDecryptKey(key);
  aes.DecryptBlocks(data, plain, AesCipher::CBC);
  const std::size_t padding = plain.back();
  if (data.size() <= AesCipher::kBlockSize + padding) return {};
  return std::vector<std::uint8_t>(plain.begin() + AesCipher::kBlockSize,
                                   plain.end() - static_cast<std::ptrdiff_t>(padding));
}

CryptAlgorithmAesBitCount128::CryptAlgorithmAesBitCount128(CryptSettings settings, std::string identifier)
    : CryptAlgorithmRC4BitCountFrom40To128(std::move(settings), std::move(identifier), 16) {
  aes_.SetSizes(128, 128);
}

// Algorithm 1 of ISO 32000-1 (7.6.2) with AES: the object key hashes "sAlT" too.
std::vector<std::uint8_t> CryptAlgorithmAesBitCount128::Encrypt(std::span<const std::uint8_t> data, std::int32_t number,
                                                                std::uint16_t generation) {
  if (data.empty()) return {};
  return AesEncryptWithRandomIv(aes_, Core::ViewOf(ObjectKey(number, generation, true)), data);
}

// Algorithm 1 of ISO 32000-1 (7.6.2) with AES, decrypting.
std::vector<std::uint8_t> CryptAlgorithmAesBitCount128::Decrypt(std::span<const std::uint8_t> data, std::int32_t number,
                                                                std::uint16_t generation) {
  if (data.size() % AesCipher::kBlockSize != 0) {
    throw CObjects_Exception(ObjectError::CannotLoad, "CryptAlgorithmAesBitCount128::Decrypt inputDataSize % 16 != 0");
  }
  if (data.empty()) return {};
  return AesDecryptWithIv(aes_, Core::ViewOf(ObjectKey(number, generation, true)), data,
                          "CryptAlgorithmAesBitCount128::Decrypt inputDataSize % 16 != 0");
}

}  // namespace Core
