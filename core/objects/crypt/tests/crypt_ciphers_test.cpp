// RC4 and AES against published test vectors, and against Crypto++'s own modes used directly.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/aes.h>
#include <cryptopp/arc4.h>
#include <cryptopp/modes.h>
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/objects/crypt/aes_cipher.h"
#include "core/objects/crypt/rc4.h"
#include "testing/test_bytes.h"

namespace crypt_ciphers_test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Core::AesCipher;
using KeloTest::FromHex;
using KeloTest::ToHex;

// The engine is seeded with a fixed number, and std::mt19937 is defined exactly by the standard,
// so a failing seed gives the same bytes again on every platform. Only the low eight bits of each
// output are kept.
Bytes Random(std::size_t size, std::uint32_t seed) {
  std::mt19937 engine(seed);
  Bytes out(size);
  for (auto& byte : out) byte = static_cast<std::uint8_t>(engine());
  return out;
}

TEST(CryptRc4, MatchesPublishedKeyStreams) {
  // RFC 6229: the first 16 key-stream bytes for 40-bit and 128-bit keys.
  const Bytes zeros(16, 0);
  // XOR with zeros leaves the key stream itself, so the output can be compared with the published
  // stream directly.
  EXPECT_EQ(ToHex(Core::Rc4Transform(FromHex("0102030405"), zeros)), "b2396305f03dc027ccc3524a0a1118a8");
  EXPECT_EQ(ToHex(Core::Rc4Transform(FromHex("0102030405060708090a0b0c0d0e0f10"), zeros)),
            "9ac7cc9a609d1ef7b2932899cde41b97");
}

TEST(CryptRc4, MatchesCryptoppForAnyKeyAndLength) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    // Over the 40 seeds the key takes each length from 1 to 32 bytes: seed 31 gives 32 bytes and
    // seed 32 wraps to 1. Data runs from 37 to 1480 bytes, and its seed is offset by 1000 so that
    // it does not repeat the key's bytes.
    const Bytes key = Random(1 + seed % 32, seed);
    const Bytes data = Random(seed * 37, seed + 1000);
    Bytes expected(data.size());
    CryptoPP::Weak::ARC4 oracle(key.data(), key.size());
    oracle.ProcessData(expected.data(), data.data(), data.size());
    EXPECT_EQ(Core::Rc4Transform(key, data), expected) << "seed " << seed;
    // Decrypting is the same operation.
    EXPECT_EQ(Core::Rc4Transform(key, expected), data);
  }
  // The data is not empty, so the empty key is what has to raise the error.
  EXPECT_THROW(Core::Rc4Transform({}, Bytes(4)), std::logic_error);
}

TEST(CryptAes, MatchesFips197Examples) {
  // FIPS 197 appendix C: one block under 128-, 192- and 256-bit keys.
  const Bytes plain = FromHex("00112233445566778899aabbccddeeff");
  const struct {
    int bits;
    const char* key;
    const char* cipher;
  } cases[] = {
      {128, "000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {192, "000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
      {256, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
  };
  for (const auto& c : cases) {
    AesCipher aes;
    // The sizes come first, because the key setters check the key's length against them.
    aes.SetSizes(c.bits, 128);
    aes.SetEncryptKey(FromHex(c.key));
    aes.SetDecryptKey(FromHex(c.key));
    Bytes out(16);
    aes.EncryptBlocks(plain, out, AesCipher::ECB);
    EXPECT_EQ(ToHex(out), c.cipher) << c.bits;
    // Input and output are the same buffer here, so this also covers decrypting in place.
    aes.DecryptBlocks(out, out, AesCipher::ECB);
    EXPECT_EQ(out, plain) << c.bits;
  }
}

TEST(CryptAes, CbcFromZeroChainMatchesCryptopp) {
  for (const int bits : {128, 256}) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      const Bytes key = Random(static_cast<std::size_t>(bits / 8), seed);
      // The length is a whole number of blocks, 16 to 320 bytes, since the block calls add no
      // padding and refuse a partial block.
      const Bytes data = Random(16 * seed, seed + 500);
      const Bytes zeroIv(16, 0);
      Bytes expected(data.size());
      CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption oracle(key.data(), key.size(), zeroIv.data());
      oracle.ProcessData(expected.data(), data.data(), data.size());

      AesCipher aes;
      aes.SetSizes(bits, 128);
      aes.SetEncryptKey(key);
      aes.SetDecryptKey(key);
      Bytes out(data.size());
      aes.EncryptBlocks(data, out, AesCipher::CBC);
      EXPECT_EQ(out, expected) << bits << " seed " << seed;
      // In place, and back: the chaining value starts at zero again for each call.
      aes.DecryptBlocks(out, out, AesCipher::CBC);
      EXPECT_EQ(out, data);
      // This is the third call on one object. A chaining value left over from the decryption would
      // change the first block and, through CBC, the blocks after it.
      aes.EncryptBlocks(out, out, AesCipher::CBC);
      EXPECT_EQ(out, expected);
    }
  }
}

TEST(CryptAes, RefusesWhatItCannotDo) {
  AesCipher aes;
  EXPECT_THROW(aes.SetSizes(160, 128), std::logic_error);
  EXPECT_THROW(aes.SetSizes(128, 256), std::logic_error);
  Bytes out(32);
  // No key yet.
  EXPECT_THROW(aes.EncryptBlocks(Bytes(16), out, AesCipher::ECB), std::logic_error);
  aes.SetSizes(256, 128);
  // Sixteen bytes would be a good key for 128 bits, but the sizes now ask for 32.
  EXPECT_THROW(aes.SetEncryptKey(Bytes(16)), std::logic_error);
  aes.SetEncryptKey(Bytes(32));
  // The key is set by now, so the input length is at fault: 20 bytes is not a multiple of 16.
  EXPECT_THROW(aes.EncryptBlocks(Bytes(20), out, AesCipher::CBC), std::logic_error);
  // Three whole blocks are a valid length, but they do not fit the 32 bytes of output.
  EXPECT_THROW(aes.EncryptBlocks(Bytes(48), out, AesCipher::CBC), std::logic_error);
}

}  // namespace
}  // namespace crypt_ciphers_test
