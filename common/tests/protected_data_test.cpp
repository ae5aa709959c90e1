// Protected data: sealed for this user's key and one use, never mistaken for DER, and nothing but
// the unchanged blob under the right key and context opens.
#include "common/protected_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/registry_secret.h"
#include "settings_test_home.h"

namespace protected_data_test {
namespace {

constexpr std::string_view kContext = "signing identity key";

Common::SecretBytes Secret(std::string_view text) { return Common::SecretBytes(text.begin(), text.end()); }

std::string Open(std::string_view blob, std::string_view context = kContext) {
  Common::SecretBytes plain = Secret("left over");
  if (!Common::UnprotectData(blob, context, plain)) {
    EXPECT_TRUE(plain.empty());
    return "<refused>";
  }
  return std::string(plain.begin(), plain.end());
}

TEST(ProtectedDataTest, SealedBytesOpenOnlyUnchangedUnderTheirContext) {
  KeloTest::TempStoreHome home;
  const std::string plain = std::string("\x30\x82 key bytes \x00\xff", 15);
  const std::optional<std::string> blob = Common::ProtectData(Secret(plain), kContext);
  ASSERT_TRUE(blob);
  // Magic, 12-byte nonce, the bytes, 16-byte tag; the first byte is never a DER SEQUENCE.
  EXPECT_EQ(blob->size(), 4 + 12 + plain.size() + 16);
  EXPECT_TRUE(blob->starts_with(Common::kProtectedDataMagic));
  EXPECT_NE(static_cast<unsigned char>((*blob)[0]), 0x30);
  EXPECT_EQ(blob->find("key bytes"), std::string::npos);
  EXPECT_EQ(Open(*blob), plain);
  // A fresh nonce every time.
  EXPECT_NE(Common::ProtectData(Secret(plain), kContext), blob);
  // Nothing is also a secret that can be sealed.
  const std::optional<std::string> empty = Common::ProtectData({}, kContext);
  ASSERT_TRUE(empty);
  EXPECT_EQ(Open(*empty), "");

  auto flipped = [&](std::size_t at) {
    std::string changed = *blob;
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    return changed;
  };
  const struct {
    const char* name;
    std::string blob;
    std::string_view context;
  } refused[] = {
      {"another context", *blob, "settings password"},
      {"magic changed", flipped(3), kContext},
      {"nonce changed", flipped(4), kContext},
      {"cipher text changed", flipped(4 + 12 + 3), kContext},
      {"tag changed", flipped(blob->size() - 1), kContext},
      {"tag cut short", blob->substr(0, blob->size() - 1), kContext},
      {"magic only", std::string(Common::kProtectedDataMagic), kContext},
      {"plain DER", plain, kContext},
      {"nothing", "", kContext},
  };
  for (const auto& c : refused) EXPECT_EQ(Open(c.blob, c.context), "<refused>") << c.name;
}

TEST(ProtectedDataTest, AnotherUsersKeyOpensNothing) {
  KeloTest::TempStoreHome home;
  const std::optional<std::string> blob = Common::ProtectData(Secret("secret"), kContext);
  ASSERT_TRUE(blob);
  std::ofstream(Platform::Registry::SecretKeyFile(), std::ios::binary | std::ios::trunc) << std::string(32, 'k');
  EXPECT_EQ(Open(*blob), "<refused>");
}

}  // namespace
}  // namespace protected_data_test
