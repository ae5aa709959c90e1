// kelo-pdf-5-shellpop as the menu files run it, with a stand-in workspace program in the install
// folder (or beside a copy of it, as installed) that records how it was started: which files
// start it, with what, and what each command leaves in the settings and in its exit status.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/win_ex.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/whole_file.h"

namespace shellpop_program_test {
namespace {

namespace fs = std::filesystem;
namespace Keys = Common::Settings::Keys;

constexpr int kStarted = 0, kRefused = 1, kFailed = 2;

// The arguments each start of the stand-in recorded, its own name first.
using Starts = std::vector<std::vector<std::string>>;

class ShellpopProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(folder_ / "install");
    WriteRecorder(folder_ / "install" / "kelo-pdf-5");
    Settings()->SetString(Keys::InstallFolder, Platform::FromPath(folder_ / "install"));
  }

  static std::shared_ptr<Common::Settings::ISettingsRoot> Settings() {
    return Common::Settings::GetRoot(Keys::SettingsPath);
  }

  // A program that appends its name and arguments, each ended by a NUL, and a line feed to the
  // record.
  void WriteRecorder(const fs::path& program) const {
    KeloTest::WriteFile(program, "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" >> '" + Record().string() +
                                     "'\nprintf '\\n' >> '" + Record().string() + "'\n");
    fs::permissions(program, fs::perms::owner_all);
  }

  fs::path Record() const { return folder_ / "record"; }

  // Runs the program; it returns once the stand-in it started has ended too, as the stand-in
  // holds the program's output streams until then.
  int Run(const std::vector<std::string>& arguments, const fs::path& shellpop = KELO_SHELLPOP) const {
    const Platform::ProgramResult result =
        Platform::RunProgram(shellpop, arguments, folder_.Path(), std::chrono::seconds(60));
    EXPECT_EQ(result.error, Platform::Error::Success);
    return result.exitStatus;
  }

  Starts Recorded() const {
    Starts starts;
    if (!fs::exists(Record())) return starts;
    const std::string text = KeloTest::ReadFile(Record());
    std::vector<std::string> start;
    std::string argument;
    for (const char c : text) {
      if (c == '\0') {
        start.push_back(argument);
        argument.clear();
      } else if (c == '\n' && argument.empty()) {
        starts.push_back(start);
        start.clear();
      } else {
        argument += c;
      }
    }
    return starts;
  }

  std::string Program() const { return (folder_ / "install" / "kelo-pdf-5").string(); }

  KeloTest::TempStoreHome home_;
  KeloTest::ScratchFolder folder_{"kelo_shellpop_run_"};
};

TEST_F(ShellpopProgramTest, APdfOrANameWithoutExtensionIsRefusedAndAnythingElseStartsTheProgramOnce) {
  const struct {
    std::vector<std::string> files;
    int status;
  } cases[] = {
      {{"report.PDF"}, kRefused},
      {{"report.pdf"}, kRefused},
      {{"README"}, kRefused},
      {{}, kRefused},
      {{"report.pdfx"}, kStarted},
      {{"notes."}, kStarted},
      {{"a.docx", "b.pdf"}, kStarted},
      // Blanks, quotes and a command substitution are only parts of a name.
      {{"annual report 2026.odt"}, kStarted},
      {{"it's \"$(touch pwned)\" `id`.txt"}, kStarted},
  };
  for (const auto& c : cases) {
    const std::string name = c.files.empty() ? std::string("(none)") : c.files.front();
    SCOPED_TRACE(name);
    fs::remove(Record());
    std::vector<std::string> arguments{"--convert", "--"};
    std::vector<std::string> paths;
    for (const std::string& file : c.files) paths.push_back((folder_ / file).string());
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    EXPECT_EQ(Run(arguments), c.status);
    const Starts starts = Recorded();
    if (c.status == kStarted) {
      ASSERT_EQ(starts.size(), 1u);
      EXPECT_EQ(starts[0], (std::vector<std::string>{Program(), paths.front()}));
    } else {
      EXPECT_TRUE(starts.empty());
    }
  }
  EXPECT_FALSE(fs::exists(folder_ / "pwned"));
  // Nothing but the e-mail command writes "SendMail".
  EXPECT_THROW(Settings()->GetUInt(Keys::SendMail), Common::WinEx);
}

TEST_F(ShellpopProgramTest, ARelativeNameReachesTheProgramAsAnAbsolutePath) {
  // As Nautilus hands its scripts the names in the folder it shows; a leading dash is no switch.
  EXPECT_EQ(Run({"--convert", "--", "-newInstance.docx"}), kStarted);
  const Starts starts = Recorded();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], (std::vector<std::string>{Program(), (folder_ / "-newInstance.docx").string()}));
}

TEST_F(ShellpopProgramTest, AFolderValueWithATrailingSlashGivesOneSeparator) {
  Settings()->SetString(Keys::InstallFolder, Platform::FromPath(folder_ / "install") + L"/");
  EXPECT_EQ(Run({"--convert", (folder_ / "a.docx").string()}), kStarted);
  const Starts starts = Recorded();
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_FALSE(starts[0].empty());
  EXPECT_EQ(starts[0][0], Program());
}

TEST_F(ShellpopProgramTest, ItsHelpAndItsFailureNameTheProduct) {
  Settings()->DeleteValue(Keys::InstallFolder);
  const std::string file = (folder_ / "a.docx").string();
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string output;
    std::string errors;
  } cases[] = {
      {{"--help"}, kStarted, "Opens a file in Kelo PDF 5, which converts it into a PDF document\n", ""},
      {{"--convert", file},
       kFailed,
       "",
       "kelo-pdf-5-shellpop: " + file +
           ": Kelo PDF 5 could not be started: no program in its install folder nor beside this one\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const Platform::ProgramResult result =
        Platform::RunProgram(KELO_SHELLPOP, c.arguments, folder_.Path(), std::chrono::seconds(60));
    EXPECT_EQ(result.exitStatus, c.status);
    // The help goes on with the usage; only its first line is the program's own.
    EXPECT_EQ(result.output.substr(0, c.output.size()), c.output);
    EXPECT_EQ(result.errors, c.errors);
  }
}

TEST_F(ShellpopProgramTest, WithoutAnInstallFolderBothCommandsFailAndTheMailCommandHasSetSendMail) {
  Settings()->DeleteValue(Keys::InstallFolder);
  EXPECT_EQ(Run({"--convert", (folder_ / "a.docx").string()}), kFailed);
  EXPECT_THROW(Settings()->GetUInt(Keys::SendMail), Common::WinEx);
  EXPECT_EQ(Run({"--convert-and-mail", (folder_ / "a.docx").string()}), kFailed);
  EXPECT_EQ(Settings()->GetUInt(Keys::SendMail), 1u);
  EXPECT_TRUE(Recorded().empty());
}

// As the package installs it: beside the workspace program in the program folder, run through
// its link in another folder (the commands' /usr/bin), with nothing recorded yet.
TEST_F(ShellpopProgramTest, InstalledBesideTheProgramItNeedsNoRecordedFolder) {
  fs::create_directory(folder_ / "lib");
  fs::create_directory(folder_ / "bin");
  fs::copy_file(KELO_SHELLPOP, folder_ / "lib" / "kelo-pdf-5-shellpop");
  WriteRecorder(folder_ / "lib" / "kelo-pdf-5");
  fs::create_symlink("../lib/kelo-pdf-5-shellpop", folder_ / "bin" / "kelo-pdf-5-shellpop");
  Settings()->DeleteValue(Keys::InstallFolder);
  EXPECT_EQ(Run({"--convert", (folder_ / "a.docx").string()}, folder_ / "bin" / "kelo-pdf-5-shellpop"), kStarted);
  const Starts starts = Recorded();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0],
            (std::vector<std::string>{(folder_ / "lib" / "kelo-pdf-5").string(), (folder_ / "a.docx").string()}));
}

TEST_F(ShellpopProgramTest, AFolderThatIsRelativeOrHoldsNoRunnableProgramFailsAndStartsNothing) {
  fs::create_directory(folder_ / "plain");
  KeloTest::WriteFile(folder_ / "plain" / "kelo-pdf-5", "#!/bin/sh\ntouch started\n");
  fs::permissions(folder_ / "plain" / "kelo-pdf-5", fs::perms::owner_read | fs::perms::owner_write);
  // Relative: found from the working folder, where a stand-in waits that must not run.
  const struct {
    const char* name;
    std::wstring folder;
  } cases[] = {
      {"relative", L"install"}, {"dot", L"./install"}, {"not runnable", Platform::FromPath(folder_ / "plain")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings()->SetString(Keys::InstallFolder, c.folder);
    EXPECT_EQ(Run({"--convert-and-mail", (folder_ / "a.docx").string()}), kFailed);
  }
  EXPECT_TRUE(Recorded().empty());
  EXPECT_FALSE(fs::exists(folder_ / "started"));
}

TEST_F(ShellpopProgramTest, TheMailCommandSetsSendMailAndConvertLeavesAnEarlierOneAlone) {
  Settings()->SetBool(Keys::SendMail, true);
  EXPECT_EQ(Run({"--convert", (folder_ / "a.docx").string()}), kStarted);
  EXPECT_EQ(Settings()->GetUInt(Keys::SendMail), 1u);
  Settings()->SetBool(Keys::SendMail, false);
  EXPECT_EQ(Run({"--convert", (folder_ / "a.docx").string()}), kStarted);
  EXPECT_EQ(Settings()->GetUInt(Keys::SendMail), 0u);
  EXPECT_EQ(Run({"--convert-and-mail", (folder_ / "a.docx").string()}), kStarted);
  EXPECT_EQ(Settings()->GetUInt(Keys::SendMail), 1u);
  EXPECT_EQ(Recorded().size(), 3u);
}

TEST_F(ShellpopProgramTest, ABadCommandLineIsRefused) {
  const std::vector<std::string> lines[] = {
      {(folder_ / "a.docx").string()},
      {"--convert", "--convert-and-mail", (folder_ / "a.docx").string()},
      {"--print", (folder_ / "a.docx").string()},
  };
  for (const auto& line : lines) EXPECT_EQ(Run(line), kRefused);
  EXPECT_TRUE(Recorded().empty());
}

}  // namespace
}  // namespace shellpop_program_test
