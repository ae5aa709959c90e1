// Protected settings text: values stored by earlier builds still open, and nothing but the right
// key, the right place and the unchanged text opens one.
#include "common/src/settings/protected_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/registry_secret.h"
#include "settings_test_home.h"

namespace protected_text_test {
namespace {

namespace Detail = Common::Settings::Detail;

constexpr std::string_view kContext = "InkpactLoginDialog\\Password";

class ProtectedTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed key: byte i is 7 i + 1.
    std::string key;
    for (int i = 0; i < 32; ++i) key.push_back(static_cast<char>(i * 7 + 1));
    UseKey(key);
  }
  static void UseKey(const std::string& key) {
    const std::filesystem::path file = Platform::Registry::SecretKeyFile();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << key;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  KeloTest::TempStoreHome home_;
};

// Stored under the fixed key and context by the first implementation (nonce, cipher text and
// 16-byte tag, base64 with padding, the context as additional data).
const struct {
  const char* name;
  const wchar_t* plain;
  const wchar_t* stored;
} kStoredValues[] = {
    {"text with a non-ASCII letter", L"correct horse \u00e9 battery",
     L"kelo-protected:1:egh3msTq42/Z/zCRqr81PPWmdFCEni1uVWa5aC5Ksw0IQGK7Kt9N4c069DWJFPmRCXCoDg=="},
    {"empty text", L"", L"kelo-protected:1:y+9j53EFPLNfATc7/m7B/w1BwD3/9dMDTEdTxQ=="},
};

TEST_F(ProtectedTextTest, ValuesStoredEarlierStillOpen) {
  for (const auto& value : kStoredValues) {
    EXPECT_EQ(Detail::UnprotectText(value.stored, kContext), std::optional<std::wstring>(value.plain)) << value.name;
    // Bound to their place in the tree.
    EXPECT_EQ(Detail::UnprotectText(value.stored, "InkpactLoginDialog\\Other"), std::nullopt) << value.name;
  }
  // Under another key nothing opens.
  UseKey(std::string(32, 'k'));
  for (const auto& value : kStoredValues) EXPECT_EQ(Detail::UnprotectText(value.stored, kContext), std::nullopt);
}

TEST_F(ProtectedTextTest, NewValuesHaveTheStoredLayout) {
  for (const auto& value : kStoredValues) {
    const std::optional<std::wstring> sealed = Detail::ProtectText(value.plain, kContext);
    ASSERT_TRUE(sealed) << value.name;
    // Same length as the stored value: 12-byte nonce, the UTF-8 text, 16-byte tag.
    EXPECT_EQ(sealed->size(), std::wstring_view(value.stored).size()) << value.name;
    EXPECT_EQ(sealed->rfind(Detail::kProtectedMark, 0), 0u);
    EXPECT_EQ(Detail::UnprotectText(*sealed, kContext), std::optional<std::wstring>(value.plain)) << value.name;
    // A fresh nonce every time.
    EXPECT_NE(Detail::ProtectText(value.plain, kContext), sealed) << value.name;
  }
}

TEST_F(ProtectedTextTest, DamagedValuesDoNotOpen) {
  const std::wstring good = kStoredValues[0].stored;
  const std::size_t body = Detail::kProtectedMark.size();
  std::wstring flipped = good;
  flipped[body + 20] = flipped[body + 20] == L'A' ? L'B' : L'A';
  const struct {
    const char* name;
    std::wstring stored;
  } cases[] = {
      {"no mark", good.substr(body)},
      {"mark only", std::wstring(Detail::kProtectedMark)},
      {"one cipher text bit changed", flipped},
      {"tag cut short", good.substr(0, good.size() - 4)},
      {"shorter than nonce and tag", std::wstring(Detail::kProtectedMark) + L"QUJDRA=="},
      {"characters outside the alphabet", std::wstring(Detail::kProtectedMark) + L"!!!!" + good.substr(body + 4)},
      {"white space inside", good.substr(0, body + 8) + L" " + good.substr(body + 9)},
      {"length not a multiple of four", good.substr(0, good.size() - 1)},
      {"padding in the middle", good.substr(0, body + 8) + L"====" + good.substr(body + 12)},
      {"three padding characters", std::wstring(Detail::kProtectedMark) + std::wstring(60, L'A') + L"A==="},
  };
  for (const auto& c : cases) EXPECT_EQ(Detail::UnprotectText(c.stored, kContext), std::nullopt) << c.name;
}

}  // namespace
}  // namespace protected_text_test
