#pragma once
// The AES block cipher (FIPS 197) with a 128-bit block and a 128-, 192- or 256-bit key, in ECB
// or in CBC mode whose chaining value starts at zero for each call, over Crypto++.

#include <cryptopp/aes.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace Core {

class AesCipher {
 public:
  enum Mode : int { ECB = 0, CBC = 1 };
  static constexpr std::size_t kBlockSize = 16;

  // 128-bit key, 128-bit block until SetSizes says otherwise.
  AesCipher();
  ~AesCipher();
  AesCipher(const AesCipher&) = delete;
  AesCipher& operator=(const AesCipher&) = delete;

  // Key bits 128, 192 or 256; block bits 128. Anything else raises std::logic_error.
  // Keys set before are forgotten.
  void SetSizes(int keyBits, int blockBits);
  int GetKeyBits() const { return keyBits_; }

  // The first key-size bytes of `key` become the key; a shorter key raises std::logic_error.
  void SetEncryptKey(std::span<const std::uint8_t> key);
  void SetDecryptKey(std::span<const std::uint8_t> key);

  // Whole blocks of `in` into `out`, which must be at least as long; they may be the same
  // memory. An input that is not whole blocks, or a call before the key is set, raises
  // std::logic_error.
  void EncryptBlocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, Mode mode) const;
  void DecryptBlocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, Mode mode) const;

 private:
  std::size_t KeyBytes() const { return static_cast<std::size_t>(keyBits_ / 8); }
  void CheckCall(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, bool keySet) const;

  int keyBits_ = 128;
  bool encryptKeySet_ = false;
  bool decryptKeySet_ = false;
  // The key schedules; the library wipes them when they are rekeyed or destroyed. The mode
  // objects take them by non-const reference but only read them.
  mutable CryptoPP::AES::Encryption encryptor_;
  mutable CryptoPP::AES::Decryption decryptor_;
};

}  // namespace Core
