/*
 * Compares MD5 digests, written as hex text, with known values for inputs chosen around the block
 * size.
 */
#include "common/md5.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace md5_test {
namespace {

std::string Hex(const std::array<std::uint8_t, 16>& digest) {
  std::string text;
  // Room for two hex digits and the terminating NUL. The zero-padded width keeps a byte such as
  // 0x0c at two digits, without which the text would come out short.
  char pair[3];
  for (auto byte : digest) {
    std::snprintf(pair, sizeof(pair), "%02x", byte);
    text += pair;
  }
  return text;
}

TEST(Md5Test, DigestsOfRfc1321AndPaddingBoundaries) {
  struct Case {
    std::string input;
    const char* digest;
  };
  // Padding adds at least one marker byte and an eight-byte length, so 55 bytes are the most that
  // fit in one 64-byte block. At 64 bytes the data fills its block and the second holds padding
  // alone.
  const Case cases[] = {
      // The test suite of RFC 1321.
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // 56 and 60 bytes need a second padding block; values from coreutils md5sum.
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(60, 'a'), "cc7ed669cf88f201c3297c6a91e1d18d"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
  };
  for (const auto& c : cases) {
    std::array<std::uint8_t, 16> digest{};
    Common::ComputeMd5(c.input.data(), c.input.size(), digest);
    EXPECT_EQ(Hex(digest), c.digest) << c.input.size() << " bytes";
  }
}

// A null pointer is allowed with a length of 0 and must give the same digest as an empty string.
TEST(Md5Test, EmptyInputMayHaveNoBuffer) {
  std::array<std::uint8_t, 16> digest{};
  Common::ComputeMd5(nullptr, 0, digest);
  EXPECT_EQ(Hex(digest), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
}  // namespace md5_test
