#include "core/objects/crypt/aes_cipher.h"

#include <cryptopp/modes.h>

#include <stdexcept>

namespace Core {

namespace {

constexpr CryptoPP::byte kZeroChain[AesCipher::kBlockSize] = {};

}  // namespace

AesCipher::AesCipher() = default;

AesCipher::~AesCipher() = default;

void AesCipher::SetSizes(int keyBits, int blockBits) {
  if ((keyBits != 128 && keyBits != 192 && keyBits != 256) || blockBits != 128) {
    throw std::logic_error("AesCipher: unsupported key or block size");
  }
  keyBits_ = keyBits;
  encryptKeySet_ = decryptKeySet_ = false;
}

void AesCipher::SetEncryptKey(std::span<const std::uint8_t> key) {
  if (key.size() < KeyBytes()) throw std::logic_error("AesCipher: key too short");
  encryptor_.SetKey(key.data(), KeyBytes());
  encryptKeySet_ = true;
}

void AesCipher::SetDecryptKey(std::span<const std::uint8_t> key) {
  if (key.size() < KeyBytes()) throw std::logic_error("AesCipher: key too short");
  decryptor_.SetKey(key.data(), KeyBytes());
  decryptKeySet_ = true;
}

void AesCipher::CheckCall(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, bool keySet) const {
  if (!keySet) throw std::logic_error("AesCipher: no key set for this direction");
  if (in.size() % kBlockSize != 0) throw std::logic_error("AesCipher: input is not whole blocks");
  if (out.size() < in.size()) throw std::logic_error("AesCipher: output too short");
}

void AesCipher::EncryptBlocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, Mode mode) const {
  CheckCall(in, out, encryptKeySet_);
  if (in.empty()) return;
  if (mode == CBC) {
    CryptoPP::CBC_Mode_ExternalCipher::Encryption cbc(encryptor_, kZeroChain);
    cbc.ProcessData(out.data(), in.data(), in.size());
  } else {
    CryptoPP::ECB_Mode_ExternalCipher::Encryption ecb(encryptor_);
    ecb.ProcessData(out.data(), in.data(), in.size());
  }
}

void AesCipher::DecryptBlocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, Mode mode) const {
  CheckCall(in, out, decryptKeySet_);
  if (in.empty()) return;
  if (mode == CBC) {
    CryptoPP::CBC_Mode_ExternalCipher::Decryption cbc(decryptor_, kZeroChain);
    cbc.ProcessData(out.data(), in.data(), in.size());
  } else {
    CryptoPP::ECB_Mode_ExternalCipher::Decryption ecb(decryptor_);
    ecb.ProcessData(out.data(), in.data(), in.size());
  }
}

}  // namespace Core
