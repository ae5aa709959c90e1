#include "core/objects/crypt/aes_cipher.h"

#include <cryptopp/misc.h>

#include <mutex>
#include <stdexcept>

namespace {

struct AesTables {
  std::array<std::uint8_t, 256> sbox;
  std::array<std::uint8_t, 256> inverseSbox;
  // Round transformations of one byte in each of the four row positions.
  std::array<std::array<std::uint32_t, 256>, 4> encrypt;
  std::array<std::array<std::uint32_t, 256>, 4> decrypt;
};

AesTables g_tables;
std::once_flag g_tablesBuilt;

std::uint8_t TimesX(std::uint8_t value) {
  return static_cast<std::uint8_t>((value << 1) ^ ((value & 0x80) ? 0x1B : 0x00));
}

std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
  std::uint8_t product = 0;
  while (b) {
    if (b & 1) product ^= a;
    a = TimesX(a);
    b >>= 1;
  }
  return product;
}

std::uint32_t RotateRight(std::uint32_t word, int bits) { return (word >> bits) | (word << (32 - bits)); }

std::uint32_t Word(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  return (std::uint32_t{a} << 24) | (std::uint32_t{b} << 16) | (std::uint32_t{c} << 8) | d;
}

void BuildTables() {
  // Powers and logarithms of the generator 3 of the multiplicative group of GF(2^8).
  std::array<std::uint8_t, 256> power{};
  std::array<std::uint8_t, 256> logarithm{};
  std::uint8_t x = 1;
  for (int i = 0; i < 255; ++i) {
    power[i] = x;
    logarithm[x] = static_cast<std::uint8_t>(i);
    x = static_cast<std::uint8_t>(x ^ TimesX(x));
  }
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t inverse = i == 0 ? 0 : power[(255 - logarithm[i]) % 255];
    std::uint8_t s = inverse;
    for (int shift = 1; shift <= 4; ++shift) {
      s ^= static_cast<std::uint8_t>((inverse << shift) | (inverse >> (8 - shift)));
    }
    s ^= 0x63;
    g_tables.sbox[i] = s;
    g_tables.inverseSbox[s] = static_cast<std::uint8_t>(i);
  }
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t s = g_tables.sbox[i];
    const std::uint32_t e = Word(Multiply(s, 2), s, s, Multiply(s, 3));
    const std::uint8_t v = g_tables.inverseSbox[i];
    const std::uint32_t d = Word(Multiply(v, 14), Multiply(v, 9), Multiply(v, 13), Multiply(v, 11));
    for (int k = 0; k < 4; ++k) {
      g_tables.encrypt[k][i] = k == 0 ? e : RotateRight(e, 8 * k);
      g_tables.decrypt[k][i] = k == 0 ? d : RotateRight(d, 8 * k);
    }
  }
}

std::uint32_t Load(const std::uint8_t* bytes) { return Word(bytes[0], bytes[1], bytes[2], bytes[3]); }

void Store(std::uint32_t word, std::uint8_t* bytes) {
  bytes[0] = static_cast<std::uint8_t>(word >> 24);
  bytes[1] = static_cast<std::uint8_t>(word >> 16);
  bytes[2] = static_cast<std::uint8_t>(word >> 8);
  bytes[3] = static_cast<std::uint8_t>(word);
}

std::uint32_t SubWord(std::uint32_t word) {
  const auto& s = g_tables.sbox;
  return Word(s[word >> 24], s[(word >> 16) & 0xFF], s[(word >> 8) & 0xFF], s[word & 0xFF]);
}

std::uint8_t Byte(std::uint32_t word, int index) { return static_cast<std::uint8_t>(word >> (24 - 8 * index)); }

}  // namespace

AesCipher::AesCipher() { std::call_once(g_tablesBuilt, BuildTables); }

AesCipher::~AesCipher() {
  CryptoPP::SecureWipeArray(encryptKeys_.data(), encryptKeys_.size());
  CryptoPP::SecureWipeArray(decryptKeys_.data(), decryptKeys_.size());
}

void AesCipher::SetSizes(int keyBits, int blockBits) {
  if ((keyBits != 128 && keyBits != 192 && keyBits != 256) || blockBits != 128) {
    throw std::logic_error("AesCipher: unsupported key or block size");
  }
  keyBits_ = keyBits;
  rounds_ = keyBits / 32 + 6;
  encryptKeySet_ = decryptKeySet_ = false;
}

void AesCipher::ExpandKey(std::span<const std::uint8_t> key, std::array<std::uint32_t, 60>& roundKeys) const {
  const std::size_t keyWords = static_cast<std::size_t>(keyBits_ / 32);
  if (key.size() < keyWords * 4) throw std::logic_error("AesCipher: key too short");
  const std::size_t total = 4 * static_cast<std::size_t>(rounds_ + 1);
  for (std::size_t i = 0; i < keyWords; ++i) roundKeys[i] = Load(key.data() + 4 * i);
  std::uint8_t roundConstant = 1;
  for (std::size_t i = keyWords; i < total; ++i) {
    std::uint32_t word = roundKeys[i - 1];
    if (i % keyWords == 0) {
      word = SubWord((word << 8) | (word >> 24)) ^ (std::uint32_t{roundConstant} << 24);
      roundConstant = TimesX(roundConstant);
    } else if (keyWords > 6 && i % keyWords == 4) {
      word = SubWord(word);
    }
    roundKeys[i] = roundKeys[i - keyWords] ^ word;
  }
}

void AesCipher::SetEncryptKey(std::span<const std::uint8_t> key) {
  ExpandKey(key, encryptKeys_);
  encryptKeySet_ = true;
}

void AesCipher::SetDecryptKey(std::span<const std::uint8_t> key) {
  std::array<std::uint32_t, 60> expanded;
  ExpandKey(key, expanded);
  // The equivalent inverse cipher: round keys in reverse order, the inner ones passed through
  // InvMixColumns.
  const int rounds = rounds_;
  const auto& s = g_tables.sbox;
  const auto& d = g_tables.decrypt;
  for (int round = 0; round <= rounds; ++round) {
    for (int column = 0; column < 4; ++column) {
      const std::uint32_t word = expanded[4 * (rounds - round) + column];
      decryptKeys_[4 * round + column] =
          round == 0 || round == rounds
              ? word
              : d[0][s[Byte(word, 0)]] ^ d[1][s[Byte(word, 1)]] ^ d[2][s[Byte(word, 2)]] ^ d[3][s[Byte(word, 3)]];
    }
  }
  CryptoPP::SecureWipeArray(expanded.data(), expanded.size());
  decryptKeySet_ = true;
}

void AesCipher::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  const auto& t = g_tables.encrypt;
  const std::uint32_t* key = encryptKeys_.data();
  std::uint32_t s[4];
  for (int c = 0; c < 4; ++c) s[c] = Load(in + 4 * c) ^ key[c];
  for (int round = 1; round < rounds_; ++round) {
    key += 4;
    std::uint32_t next[4];
    for (int c = 0; c < 4; ++c) {
      next[c] = t[0][Byte(s[c], 0)] ^ t[1][Byte(s[(c + 1) & 3], 1)] ^ t[2][Byte(s[(c + 2) & 3], 2)] ^
                t[3][Byte(s[(c + 3) & 3], 3)] ^ key[c];
    }
    for (int c = 0; c < 4; ++c) s[c] = next[c];
  }
  key += 4;
  const auto& box = g_tables.sbox;
  for (int c = 0; c < 4; ++c) {
    const std::uint32_t word = Word(box[Byte(s[c], 0)], box[Byte(s[(c + 1) & 3], 1)], box[Byte(s[(c + 2) & 3], 2)],
                                    box[Byte(s[(c + 3) & 3], 3)]) ^
                               key[c];
    Store(word, out + 4 * c);
  }
}

void AesCipher::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  const auto& t = g_tables.decrypt;
  const std::uint32_t* key = decryptKeys_.data();
  std::uint32_t s[4];
  for (int c = 0; c < 4; ++c) s[c] = Load(in + 4 * c) ^ key[c];
  for (int round = 1; round < rounds_; ++round) {
    key += 4;
    std::uint32_t next[4];
    for (int c = 0; c < 4; ++c) {
      next[c] = t[0][Byte(s[c], 0)] ^ t[1][Byte(s[(c + 3) & 3], 1)] ^ t[2][Byte(s[(c + 2) & 3], 2)] ^
                t[3][Byte(s[(c + 1) & 3], 3)] ^ key[c];
    }
    for (int c = 0; c < 4; ++c) s[c] = next[c];
  }
  key += 4;
  const auto& box = g_tables.inverseSbox;
  for (int c = 0; c < 4; ++c) {
    const std::uint32_t word = Word(box[Byte(s[c], 0)], box[Byte(s[(c + 3) & 3], 1)], box[Byte(s[(c + 2) & 3], 2)],
                                    box[Byte(s[(c + 1) & 3], 3)]) ^
                               key[c];
    Store(word, out + 4 * c);
  }
}

void AesCipher::CheckCall(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, bool keySet) const {
  if (!keySet) throw std::logic_error("AesCipher: no key set for this direction");
  if (in.size() % kBlockSize != 0) throw std::logic_error("AesCipher: input is not whole blocks");
  if (out.size() < in.size()) throw std::logic_error("AesCipher: output too short");
}

void AesCipher::EncryptBlocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, Mode mode) const {
  CheckCall(in, out, encryptKeySet_);
  std::uint8_t chain[kBlockSize] = {};
  for (std::size_t offset = 0; offset < in.size(); offset += kBlockSize) {
    if (mode == CBC) {
      std::uint8_t block[kBlockSize];
      for (std::size_t i = 0; i < kBlockSize; ++i) block[i] = in[offset + i] ^ chain[i];
      EncryptBlock(block, out.data() + offset);
      for (std::size_t i = 0; i < kBlockSize; ++i) chain[i] = out[offset + i];
    } else {
      EncryptBlock(in.data() + offset, out.data() + offset);
    }
  }
}

void AesCipher::DecryptBlocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, Mode mode) const {
  CheckCall(in, out, decryptKeySet_);
  std::uint8_t chain[kBlockSize] = {};
  for (std::size_t offset = 0; offset < in.size(); offset += kBlockSize) {
    // Kept before the output may overwrite it (in-place use).
    std::uint8_t cipherBlock[kBlockSize];
    for (std::size_t i = 0; i < kBlockSize; ++i) cipherBlock[i] = in[offset + i];
    DecryptBlock(cipherBlock, out.data() + offset);
    if (mode == CBC) {
      for (std::size_t i = 0; i < kBlockSize; ++i) {
        out[offset + i] ^= chain[i];
        chain[i] = cipherBlock[i];
      }
    }
  }
}
