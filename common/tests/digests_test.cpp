// SHA-1 and SHA-256: the FIPS 180 examples, padding boundaries, and sha256sum as an outside check.
#include "common/digests.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace digests_test {
namespace {

// The length is passed along with the data, so zero bytes in the input are hashed like any others.
// The array has no initial value and relies on ComputeSha1 to fill all 20 bytes.
std::string Sha1Hex(const std::string& input) {
  std::array<std::uint8_t, 20> digest;
  Common::ComputeSha1(input.data(), input.size(), digest);
  return Common::DigestToHex(digest);
}

// The 32 bytes give 64 hex digits, the length that the comparison with the tool's output relies
// on.
std::string Sha256Hex(const std::string& input) {
  std::array<std::uint8_t, 32> digest;
  Common::ComputeSha256(input.data(), input.size(), digest);
  return Common::DigestToHex(digest);
}

TEST(DigestsTest, DigestsOfFipsExamples) {
  const struct {
    std::string input;
    const char* sha1;
    const char* sha256;
  } cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    // The message is cut to 60 characters because one input has a million. The 56-byte example
    // still shows in full.
    EXPECT_EQ(Sha1Hex(c.input), c.sha1) << c.input.substr(0, 60);
    EXPECT_EQ(Sha256Hex(c.input), c.sha256) << c.input.substr(0, 60);
  }
}

TEST(DigestsOracleTest, Sha256MatchesSha256sum) {
  KELO_REQUIRE_TOOL("sha256sum");
  KeloTest::ScratchFolder folder("kelo-digests-");
  // Every byte value, and lengths around the 64-byte block.
  std::string bytes;
  // The counter is an int because an unsigned char would wrap at 255 and never end the loop.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  // Padding adds at least 9 bytes, one marker and an 8-byte length. So 55 bytes just fill one
  // block (55 + 9 = 64) and 119 just fill two, while 64 need a second block for the padding alone.
  for (std::size_t length : {std::size_t{0}, std::size_t{55}, std::size_t{64}, std::size_t{119}, bytes.size()}) {
    const auto file = folder / ("bytes-" + std::to_string(length));
    KeloTest::WriteFile(file, std::string_view(bytes).substr(0, length));
    const KeloTest::ToolResult result = KeloTest::RunTool("sha256sum", {"-b", file.string()});
    ASSERT_TRUE(result.Succeeded()) << result;
    // The tool prints the digest first and the file name after it, so only the first 64 characters
    // are compared.
    EXPECT_EQ(result.output.substr(0, 64), Sha256Hex(bytes.substr(0, length))) << length;
  }
}

}  // namespace
}  // namespace digests_test
