#include "common/web/web_links.h"

#include <gtest/gtest.h>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_values.h"
#include "testing/temp_store_home.h"

namespace web_links_test {
namespace {

namespace S = Common::Settings;

class WebLinksTest : public ::testing::Test {
 protected:
  void SetUp() override { WebLinks::SetRedirectEndpoint(L"https://links.test/redirect"); }
  KeloTest::TempStoreHome home_;
};

TEST_F(WebLinksTest, RedirectAddressesCarryThePageTheProductAndTheLanguage) {
  const struct {
    std::uint32_t language;
    const wchar_t* code;
  } languages[] = {{0, L"en"}, {2, L"de"}, {5, L"ja"}, {8, L"zh"}, {12, L"en"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.language);
    S::WriteLanguage(l.language);
    EXPECT_EQ(WebLinks::GetSupportLink(),
              std::wstring(L"https://links.test/redirect/support/kelo pdf 5?lang=") + l.code);
  }
  S::WriteLanguage(1);
  EXPECT_EQ(WebLinks::GetProductLink(), L"https://links.test/redirect/product/kelo pdf 5?lang=fr");
  EXPECT_EQ(WebLinks::GetOnlineHelpLink(), L"https://links.test/redirect/onlinehelp/kelo pdf 5?lang=fr");
  EXPECT_EQ(WebLinks::GetLink(4), L"");
}

TEST_F(WebLinksTest, OverridesReplaceTheAddressAndKeepTheirQuery) {
  S::WriteLanguage(2);
  auto links = S::GetRoot(S::Keys::SettingsPath)->GetLinks();
  links->SetString(L"SUPPORT_LINK", L"https://help.example.org/ask?topic=pdf");
  links->SetString(L"product", L"https://example.org/product");
  EXPECT_EQ(WebLinks::GetSupportLink(), L"https://help.example.org/ask?topic=pdf&lang=de");
  EXPECT_EQ(WebLinks::GetProductLink(), L"https://example.org/product?lang=de");
  // An empty override is none.
  links->SetString(L"onlinehelp", L"");
  EXPECT_EQ(WebLinks::GetOnlineHelpLink(), L"https://links.test/redirect/onlinehelp/kelo pdf 5?lang=de");
  // A query value is lower-cased and percent-encoded.
  EXPECT_EQ(WebLinks::AddQueryParameter(L"q", L"A&b=c d\u00E9"), L"&q=a%26b%3Dc%20d%C3%A9");
}

}  // namespace
}  // namespace web_links_test
