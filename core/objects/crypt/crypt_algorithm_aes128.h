#pragma once
// AES-128 in CBC mode (revision 4, crypt filter method AESV2): the keys and password checks of
// revision 3, and a per-object AES key.

#include "core/objects/crypt/aes_cipher.h"
#include "core/objects/crypt/crypt_algorithm_rc4_128.h"

namespace Core {

class CryptAlgorithmAesBitCount128 : public CryptAlgorithmRC4BitCountFrom40To128 {
 public:
  CryptAlgorithmAesBitCount128(CryptSettings settings, std::string identifier);

  // 16 random bytes, the data and 1 to 16 bytes of padding, all CBC-encrypted from a zero
  // chaining value: the first block serves as the initialisation vector.
  std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> data, std::int32_t number,
                                    std::uint16_t generation) override;
  // Raises std::runtime_error when the data is not whole blocks.
  std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> data, std::int32_t number,
                                    std::uint16_t generation) override;

 private:
  AesCipher aes_;
};

// AES-CBC with the initialisation vector in front, shared by both AES kinds. The padding count is
// the last byte as it stands; a count larger than the data leaves nothing.
std::vector<std::uint8_t> AesEncryptWithRandomIv(AesCipher& aes, std::span<const std::uint8_t> key,
                                                 std::span<const std::uint8_t> data);
std::vector<std::uint8_t> AesDecryptWithIv(AesCipher& aes, std::span<const std::uint8_t> key,
                                           std::span<const std::uint8_t> data, const char* sizeError);

}  // namespace Core
