// The support, feedback and online-help commands open their address from the settings' link
// table through the web-and-mail opener (support and help the product's own pages when none is
// stored); an address of another kind disables the command.

#include "main/commands/comments/web_link_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/web/web_links.h"
#include "main/command/actions/action_params.h"
#include "main/dialogs/actions/link_opener.h"
#include "testing/temp_store_home.h"

namespace web_link_action_test {
namespace {

TEST(WebLinkActionTest, OnlyAWebOrMailAddressOpensAndEnables) {
  KeloTest::TempStoreHome home;
  std::vector<std::wstring> opened;
  const Message::LinkOpener previous =
      Message::SetLinkOpener([&](const std::wstring& target) { opened.push_back(target); });
  struct Case {
    const char* what;
    const wchar_t* stored;  // null: none stored
    bool enabled;
  };
  const Case cases[] = {
      {"no address: the product's own support page", nullptr, true},
      {"an empty address: disabled", L"", false},
      {"a program is never run", L"/usr/bin/xterm", false},
      {"a file address is no web page", L"file:///etc/passwd", false},
      {"a web page opens", L"https://example.org/support", true},
      {"so does a mail address", L"mailto:help@example.org", true},
  };
  for (const Case& c : cases) {
    if (c.stored)
      Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)->GetLinks()->SetString(L"SUPPORT_LINK", c.stored);
    Commands::SupportAction support;
    support.Update(Command::EmptyParams);
    EXPECT_EQ(support.IsEnabled(), c.enabled) << c.what;
    opened.clear();
    support.Run(Command::EmptyParams);
    const std::wstring expected = c.stored ? std::wstring(c.stored) : WebLinks::GetSupportLink();
    EXPECT_EQ(opened, c.enabled ? std::vector<std::wstring>{expected} : std::vector<std::wstring>{}) << c.what;
  }
  // Each command reads its own entry; online help also needs a main frame, which a test has not.
  Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)
      ->GetLinks()
      ->SetString(L"feedback", L"https://example.org/f");
  Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)
      ->GetLinks()
      ->SetString(L"onlinehelp", L"https://example.org/h");
  Commands::BetaFeedBackAction feedback;
  feedback.Update(Command::EmptyParams);
  Commands::OnlineHelpAction help;
  help.Update(Command::EmptyParams);
  EXPECT_TRUE(feedback.IsEnabled());
  EXPECT_FALSE(help.IsEnabled());
  opened.clear();
  feedback.Run(Command::EmptyParams);
  EXPECT_EQ(opened, std::vector<std::wstring>{L"https://example.org/f"});
  Message::SetLinkOpener(previous);
}

}  // namespace
}  // namespace web_link_action_test
