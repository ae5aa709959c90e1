/*
 * Checks how a mail request becomes the argument list of an external mail program and which
 * failures turn into false. The fixture places a script in a scratch folder and points PATH and a
 * log variable at it. A test sends mail through the class under test, then reads the log back and
 * compares it argument by argument. Separate tests cover a PATH without a mail program and the
 * identity kept for the whole process.
 */
#include "common/dll/mapi_dll.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/dll/app_identity.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace mapi_dll_test {
namespace {

namespace fs = std::filesystem;

// A stand-in "xdg-email" first on PATH: it writes each argument it got, NUL-terminated, to
// KELO_MAIL_LOG and ends with KELO_MAIL_EXIT.
class MailTest : public ::testing::Test {
 protected:
  // The old PATH stays behind the scratch folder, so other programs are still found. An unset PATH
  // becomes an empty text, since a null pointer must not reach the string concatenation.
  MailTest()
      : path_("PATH", (folder_.Path() / "bin").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "")),
        log_("KELO_MAIL_LOG", (folder_.Path() / "arguments").string()) {
    fs::create_directories(folder_.Path() / "bin");
    const fs::path program = folder_.Path() / "bin" / "xdg-email";
    // The doubled backslash leaves \0 for the shell's printf to turn into a NUL; a real NUL here
    // would end the literal early.
    KeloTest::WriteFile(program, "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$KELO_MAIL_LOG\"\nexit ${KELO_MAIL_EXIT:-0}\n");
    fs::permissions(program, fs::perms::owner_all);
  }

  // Splits the log at its NULs, so line breaks inside an argument survive. For "--utf8", NUL,
  // "mailto:", NUL the ends are 6 and 14, and start reaches the size, 15. The log has to end with
  // a NUL, as the script writes it.
  std::vector<std::string> Arguments() const {
    const std::string log = KeloTest::ReadFile(folder_.Path() / "arguments");
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start < log.size();) {
      const std::size_t end = log.find('\0', start);
      arguments.push_back(log.substr(start, end - start));
      start = end + 1;
    }
    return arguments;
  }

  // Must stay the first member: the initializers of the two variables below already ask it for its
  // path.
  KeloTest::ScratchFolder folder_;
  KeloTest::ScopedEnv path_;
  KeloTest::ScopedEnv log_;
};

TEST_F(MailTest, MessageReachesTheMailProgramAsAnArgumentVector) {
  const fs::path attachment = folder_.Path() / "report; rm -rf x.pdf";
  KeloTest::WriteFile(attachment, "%PDF-1.4\n");
  // Run by a shell, this subject would create the file "pwned", which the end of the test looks
  // for.
  const std::string subject = "Report \"Q3\"; touch " + (folder_.Path() / "pwned").string() + " $(id)";
  const Common::MAPIDll mail;
  ASSERT_TRUE(mail.IsAvailable());
  EXPECT_TRUE(mail.SendMail({"anna@example.com", "bob@example.com?attach=/etc/passwd"}, {"--cc@example.com"},
                            {"boss@example.com"}, subject, "Line one\nLine two", {attachment}));
  // The second recipient's "?", "=" and "/" arrive percent-encoded, so they stay part of the
  // address instead of opening a mailto query with an attachment.
  const std::vector<std::string> expected = {"--utf8",
                                             "--cc",
                                             "--cc@example.com",
                                             "--bcc",
                                             "boss@example.com",
                                             "--subject",
                                             subject,
                                             "--body",
                                             "Line one\nLine two",
                                             "--attach",
                                             attachment.string(),
                                             "mailto:anna@example.com,bob@example.com%3Fattach%3D%2Fetc%2Fpasswd"};
  EXPECT_EQ(Arguments(), expected);
  // Nothing in the texts ran as a command.
  EXPECT_FALSE(fs::exists(folder_.Path() / "pwned"));
}

TEST_F(MailTest, FailuresAnswerFalse) {
  struct Case {
    const char* name;
    const char* exitStatus;
    std::vector<fs::path> attachments;
  };
  // The last two cases let the script succeed, so their false has to come from the attachment
  // itself.
  const Case cases[] = {
      {"mail program fails", "4", {}},
      {"attachment missing", "0", {folder_.Path() / "missing.pdf"}},
      {"attachment is a folder", "0", {folder_.Path()}},
  };
  for (const Case& c : cases) {
    // Ends with each round, so the successful send after the loop runs with the script's default
    // status 0.
    KeloTest::ScopedEnv exitStatus("KELO_MAIL_EXIT", c.exitStatus);
    EXPECT_FALSE(Common::MAPIDll().SendMail({"anna@example.com"}, {}, {}, "", "", c.attachments)) << c.name;
  }
  // Without cc, bcc, subject or body only the recipients go.
  EXPECT_TRUE(Common::MAPIDll().SendMail({}, {}, {}, "", "", {}));
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"--utf8", "mailto:"}));
}

TEST(MailWithoutProgramTest, MissingMailProgramAnswersFalse) {
  KeloTest::ScratchFolder empty;
  // Replaces PATH entirely, so a mail program installed on the machine is not found either.
  KeloTest::ScopedEnv path("PATH", empty.Path().string());
  const Common::MAPIDll mail;
  EXPECT_FALSE(mail.IsAvailable());
  EXPECT_FALSE(mail.SendMail({"anna@example.com"}, {}, {}, "Subject", "Body", {}));
}

TEST(AppIdentityTest, IdentityIsKeptForTheProcess) {
  EXPECT_FALSE(Common::SetAppUserModelId(L""));
  EXPECT_TRUE(Common::SetAppUserModelId(L"Kelo PDF 5"));
  // The instance is shared by the process, so this identity remains set for tests that run later
  // in it.
  EXPECT_EQ(Common::AppIdentity::Instance().Get(), L"Kelo PDF 5");
}

}  // namespace
}  // namespace mapi_dll_test
