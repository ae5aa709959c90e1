// The program's update check against the test's own update service: the offers and messages as
// the test responder sees them, and the download link handed to the desktop's opener (a stand-in
// xdg-open that writes it to a pipe).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "common/localization/localization_manager.h"
#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "main/command/actions/action.h"
#include "main/command/actions/action_params.h"
#include "main/command/command_table_services.h"
#include "main/commands/program/check_update_action.h"
#include "main/commands/program/update_checker.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/registry.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/update_server.h"

namespace update_checker_test {
namespace {

using Message::Id::Close;
using Message::Id::No;
using Message::Id::Yes;

// English texts, settings of the test's own, the service of the test and no proxy.
class UpdateCheckerTest : public ::testing::Test {
 protected:
  // gtest runs TearDown even after a failed assertion in here, and skips the test body. So the
  // pipe and its reader are asserted, and the test never starts without them.
  void SetUp() override {
    Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
    if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
    texts.SetLanguage(0);
    // A value is saved before its variable is removed so that TearDown can put it back; a variable
    // that was not set gets no entry and stays unset.
    for (const char* name : {"http_proxy", "HTTP_PROXY"}) {
      if (const char* value = getenv(name)) proxies_.emplace_back(name, value);
      unsetenv(name);
    }
    // The stand-in opener writes its argument into a pipe the test reads.
    fifo_ = (openers_.Path() / "opened").string();
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    {
      // The inner block closes the stream, so the whole script is on disk before it can be
      // started.
      std::ofstream script(openers_.Path() / "xdg-open");
      script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << fifo_ << "'\n";
    }
    // The execute permission lets the script be started by name through PATH; a newly written file
    // has none.
    std::filesystem::permissions(openers_.Path() / "xdg-open", std::filesystem::perms::owner_all);
    // O_NONBLOCK lets the open return while there is no writer yet; a blocking open would wait
    // here for good. With the read end held open, the script's own open of the pipe does not block
    // either. O_CLOEXEC keeps the descriptor out of the programs the test starts.
    reader_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader_, 0);
  }
  void TearDown() override {
    if (reader_ >= 0) ::close(reader_);
    for (const auto& [name, value] : proxies_) setenv(name.c_str(), value.c_str(), 1);
  }

  // Can be called again in the middle of a test: RunCheck builds new updaters each time, so the
  // next check goes to the new address.
  void UseService(const std::string& host) {
    namespace S = Common::Settings;
    auto root = S::GetRoot(S::Keys::SettingsPath);
    root->SetString(L"WebServiceHost", Common::Utf8ToWide(host));
    root->SetString(L"WebServiceNamespace", L"http://services.test/");
  }

  // What the stand-in opener was given; empty when it was not started within ten seconds.
  std::string Opened() {
    std::string text;
    char buffer[512];
    pollfd wait{reader_, POLLIN, 0};
    // Each round waits up to 10000 ms for data or for the writer's close. After the close, read
    // returns 0 and the loop ends, so a link that arrives in pieces is still returned whole.
    while (::poll(&wait, 1, 10000) == 1) {
      const ssize_t n = ::read(reader_, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

  KeloTest::TempStoreHome home_;
  KeloTest::ScratchFolder openers_;
  KeloTest::ScopedEnv path_{"PATH", openers_.Path().string() + ":/usr/bin:/bin"};
  std::vector<std::pair<std::string, std::string>> proxies_;
  std::string fifo_;
  // -1 means not opened, which TearDown checks before closing.
  int reader_ = -1;
};

// The program's message boxes: each answered by a click on `id`, its text kept in `texts`.
void Click(KeloTest::ScriptedResponder& responder, int id, std::vector<std::string>& texts) {
  // `texts` is held by reference and filled only when the dialog opens, so it must still exist
  // when the check runs.
  responder.Dialog([id, &texts](Platform::Ui::Dialog& d) {
    auto* box = dynamic_cast<Message::Dialog*>(&d);
    // Another kind of dialog leaves a marker text, so the comparison of texts fails visibly and no
    // null pointer is used.
    texts.push_back(box ? Common::WideToUtf8(box->GetText()) : "no message box");
    d.Click(id);
  });
}

constexpr char kOffer[] =
    "A new version of Kelo PDF 5 is available for download.\n\nNote: You do not need "
    "to uninstall your previous version before you install this one.";

// RunAutomaticCheck is true only if the user accepts and the link is really opened. The blocks
// change one condition at a time: the answer, the link, the opener, the consent, the version.
TEST_F(UpdateCheckerTest, DownloadOpensTheLinkAndEndsTheStartNoDoesNot) {
  KeloTest::UpdateServer server;
  UPDATE_REQUIRE_SERVER(server);
  Common::Settings::WriteAllowAutomaticUpdates(true);
  UseService(server.Url("/v5.0.2.1041"));
  {
    KeloTest::ScriptedResponder responder;
    std::vector<std::string> texts;
    Click(responder, Yes, texts);
    EXPECT_TRUE(UpdateChecker::RunAutomaticCheck());
    EXPECT_EQ(responder.Seen(), std::vector<std::string>{"dialog: Kelo PDF 5 - Check for Updates"});
    EXPECT_EQ(texts, std::vector<std::string>{kOffer});
    // Reading also empties the pipe, so the last check of this test cannot see this link again.
    EXPECT_EQ(Opened(), "http://downloads.test/21.bin");
  }
  {
    KeloTest::ScriptedResponder responder;
    std::vector<std::string> texts;
    Click(responder, No, texts);
    EXPECT_FALSE(UpdateChecker::RunAutomaticCheck());
    // A false result alone could also mean that no offer was made; the used-up script proves that
    // the box was shown and answered.
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  // A link that is no web page, or no opener to start, fails the offer.
  UseService(server.Url("/emptyurl"));
  {
    KeloTest::ScriptedResponder responder;
    std::vector<std::string> texts;
    Click(responder, Yes, texts);
    EXPECT_FALSE(UpdateChecker::RunAutomaticCheck());
  }
  UseService(server.Url("/v5.0.2.1041"));
  {
    // Replaces the fixture's PATH for this block only. The link is a good one here, so the failure
    // comes from the opener that cannot be found.
    KeloTest::ScopedEnv noOpener("PATH", "/nonexistent");
    KeloTest::ScriptedResponder responder;
    std::vector<std::string> texts;
    Click(responder, Yes, texts);
    EXPECT_FALSE(UpdateChecker::RunAutomaticCheck());
  }
  // Not allowed, or nothing new: nothing is shown.
  {
    KeloTest::ScriptedResponder responder;
    // The service still offers 5.0.2.1041, so the missing consent alone keeps this check silent.
    // Consent is then given back before the service changes to 5.0.2.1040, so the second silence
    // is due to the version alone.
    Common::Settings::WriteAllowAutomaticUpdates(false);
    EXPECT_FALSE(UpdateChecker::RunAutomaticCheck());
    Common::Settings::WriteAllowAutomaticUpdates(true);
    UseService(server.Url("/v5.0.2.1040"));
    EXPECT_FALSE(UpdateChecker::RunAutomaticCheck());
    EXPECT_TRUE(responder.Seen().empty());
  }
  EXPECT_EQ(Opened(), "");
}

TEST_F(UpdateCheckerTest, TheManualCheckReportsUnderItsProgressDialog) {
  KeloTest::UpdateServer server;
  UPDATE_REQUIRE_SERVER(server);
  // The progress dialog and the message box both take their title from Caption(), so the same
  // entry is expected twice.
  const std::string progress = "dialog: Kelo PDF 5 - Check for Updates";
  // Only an answer that there is nothing newer counts as success; a fault and an answer without a
  // link both end in the connection error and false.
  const struct {
    const char* mode;
    std::string message;
    bool result;
  } cases[] = {
      {"/v5.0.2.1040",
       "You are currently using the latest Kelo PDF 5 version.\nThank you for "
       "checking!",
       true},
      {"/fault", "Error connection to server.", false},
      {"/nourl", "Error connection to server.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    UseService(server.Url(c.mode));
    KeloTest::ScriptedResponder responder;
    std::vector<std::string> texts;
    // Nothing is clicked in the progress dialog: it ends when the worker calls Finish on the job.
    // Its entry must come before the Close click, as the message box opens second.
    responder.Dialog([](Platform::Ui::Dialog&) {});
    Click(responder, Close, texts);
    EXPECT_EQ(UpdateChecker::RunManualCheck(), c.result);
    EXPECT_EQ(responder.Seen(), (std::vector<std::string>{progress, progress}));
    EXPECT_EQ(texts, std::vector<std::string>{c.message});
  }
  // The texts are the English table's, its "\n" a line break.
  EXPECT_EQ(Common::WideToUtf8(UpdateChecker::UpToDateText({L"Kelo PDF OCR"})),
            "You are currently using the latest Kelo PDF 5, and Kelo PDF OCR version.\nThank you for checking!");
}

// The /fault service makes a check that really ran recognizable by its error message, and the
// server's request list shows whether it was asked at all.
TEST_F(UpdateCheckerTest, TheCommandAsksForConsentFirstAndChecksOnceAllowed) {
  KeloTest::UpdateServer server;
  UPDATE_REQUIRE_SERVER(server);
  UseService(server.Url("/fault"));
  const std::shared_ptr<Command::Action> command = Command::WorkspaceCommandTable().create("CheckUpdateAction");
  ASSERT_NE(dynamic_cast<Commands::CheckUpdateAction*>(command.get()), nullptr);
  command->Update(Command::EmptyParams);
  EXPECT_TRUE(command->IsEnabled());
  {
    // No consent yet: the question comes first, and Cancel checks nothing.
    KeloTest::ScriptedResponder responder;
    Common::Settings::WriteAllowAutomaticUpdates(false);
    responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Platform::Ui::DialogResult::Cancel); });
    command->Execute(Command::EmptyParams);
    EXPECT_EQ(responder.Remaining(), 0u);
    // The list is empty after Cancel, so the service is not contacted before consent is given.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(Common::Settings::ReadAllowAutomaticUpdates());
  }
  KeloTest::ScriptedResponder responder;
  std::vector<std::string> texts;
  responder.Dialog([](Platform::Ui::Dialog&) {});
  Click(responder, Close, texts);
  Common::Settings::WriteAllowAutomaticUpdates(true);
  command->Execute(Command::EmptyParams);
  EXPECT_EQ(texts, std::vector<std::string>{"Error connection to server."});
  // Counts the requests of the whole test: none from the cancelled run and one from the allowed
  // run.
  EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace update_checker_test
