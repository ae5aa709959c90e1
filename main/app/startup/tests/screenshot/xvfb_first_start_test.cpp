// The program as a separate process on the virtual X server, started as a new user starts it (a
// fresh settings folder, no PDF handler of the user's own): it asks once whether to become the PDF
// handler, opens over most of the screen without another box to answer, and SIGTERM ends it within
// five seconds, also while one of its modals is up; it starts its script process only for a
// document that runs a script, and never maps V8 itself. Runs only under scripts/screenshot (Xvfb,
// xcb).

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/settings_values.h"
#include "core/forms/script/script_process.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "platform/child_process.h"
#include "testing/pdf_builder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"

extern char** environ;

namespace xvfb_first_start_test {
namespace {

using namespace std::chrono_literals;

using namespace XdotoolDriver;

// The program started with the given arguments; one still running when the test ends is killed.
class Program {
 public:
  explicit Program(const std::vector<std::string>& arguments) {
    std::vector<std::string> line{KELO_PROGRAM};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : line) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, KELO_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  ~Program() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  void Terminate() const { ::kill(pid_, SIGTERM); }

  // Waits at most `timeout` for the program to end: its exit status (128 plus the signal's number
  // when a signal ended it), or nothing while it still runs.
  std::optional<int> WaitForEnd(std::chrono::milliseconds timeout) {
    // A descriptor that becomes readable when the process ends (the C library's wrapper is not
    // declared for C++ here).
    const int handle = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (handle < 0) return std::nullopt;
    pollfd ended{handle, POLLIN, 0};
    const int ready = ::poll(&ended, 1, static_cast<int>(timeout.count()));
    ::close(handle);
    int status = 0;
    if (ready <= 0 || ::waitpid(pid_, &status, 0) != pid_) return std::nullopt;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
};

class XvfbFirstStartOracleTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
    KELO_REQUIRE_TOOL("xdotool");
    KELO_REQUIRE_TOOL("timeout");
  }

  // Answers the make-default prompt as a user who wants to keep the handler they have: Return,
  // which is No, with "Don't show this message again" as a first start ticks it. Only a box that
  // starts ticked stores that the prompt is not to come again.
  static void DeclineThePromptForGood() {
    const std::string prompt = WaitForWindow("^Kelo PDF 5 - Default PDF Viewer$");
    ASSERT_FALSE(prompt.empty()) << "a first start did not ask to become the PDF handler";
    ASSERT_TRUE(Focus(prompt));
    Xdo({"key", "Return"});
    ASSERT_TRUE(WaitFor([] { return !Common::Settings::ReadShowAssociationDialog(); }, 10s))
        << "No with the box as it started did not store ShowAssociationDialog = false";
  }

  // A settings folder, configuration folder and data folder of a user who never ran the program.
  KeloTest::TempStoreHome home_;
  KeloTest::ScratchFolder scratch_;
  KeloTest::ScopedEnv config_{"XDG_CONFIG_HOME", (scratch_ / "config").string()};
  KeloTest::ScopedEnv data_{"XDG_DATA_HOME", (scratch_ / "data").string()};
};

TEST_F(XvfbFirstStartOracleTest, AFirstStartAsksForTheHandlerOnceThenCoversMostOfTheScreenAndEndsOnSigterm) {
  {
    Program program({"-newInstance"});
    ASSERT_TRUE(program.Started());
    // The frame waits behind the prompt.
    ASSERT_NO_FATAL_FAILURE(DeclineThePromptForGood());
    ASSERT_FALSE(WaitForFrame("^Kelo PDF 5$").empty());
    program.Terminate();
    EXPECT_EQ(program.WaitForEnd(5s), std::optional<int>(0));
  }
  Program program({"-newInstance"});
  ASSERT_TRUE(program.Started());
  const std::string frame = WaitForFrame("^Kelo PDF 5$");
  ASSERT_FALSE(frame.empty());
  // Not the frame's 650 x 300 minimum: a good share of the 1280 x 1024 screen.
  EXPECT_GE(GeometryOf(frame).width, 1280 / 2);
  EXPECT_GE(GeometryOf(frame).height, 1024 / 2);
  // Software drawing is this platform's normal case: no box about it waits for an answer; the
  // answered prompt stays away.
  EXPECT_EQ(Xdo({"search", "--onlyvisible", "--name", "^Graphics$"}), "");
  EXPECT_EQ(Xdo({"search", "--onlyvisible", "--name", "^Kelo PDF 5 - Default PDF Viewer$"}), "");

  program.Terminate();
  EXPECT_EQ(program.WaitForEnd(5s), std::optional<int>(0));
}

TEST_F(XvfbFirstStartOracleTest, SigtermCancelsAnOpenModalThenClosesTheFrame) {
  // A user who answered the prompt before.
  Common::Settings::WriteShowAssociationDialog(false);
  Program program({"-newInstance"});
  ASSERT_TRUE(program.Started());
  const std::string frame = WaitForFrame("^Kelo PDF 5$");
  ASSERT_FALSE(frame.empty());
  // There is no window manager to give the frame the focus.
  Xdo({"windowfocus", "--sync", frame});
  Xdo({"key", "ctrl+o"});
  ASSERT_FALSE(WaitForWindow("Kelo PDF 5 - Open").empty());

  program.Terminate();
  EXPECT_EQ(program.WaitForEnd(5s), std::optional<int>(0));
}

// Whether any of `libraries` (parts of file names) is mapped into the process.
bool Mapped(pid_t pid, std::initializer_list<std::string_view> libraries) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);)
    for (const std::string_view library : libraries)
      if (line.find(library) != std::string::npos) return true;
  return false;
}

// Whether a child of the process runs the program named `name`.
bool HasChildRunning(pid_t pid, const std::string& name) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::ifstream status(entry.path() / "status");
    pid_t parent = 0;
    for (std::string line; std::getline(status, line);)
      if (line.rfind("PPid:", 0) == 0) parent = static_cast<pid_t>(std::atoi(line.c_str() + 5));
    if (parent != pid) continue;
    std::error_code unreadable;
    if (std::filesystem::read_symlink(entry.path() / "exe", unreadable).filename() == name) return true;
  }
  return false;
}

// One page; `catalogEntries` go into the catalog.
std::string OnePage(const std::string& catalogEntries) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R " + catalogEntries + " >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  return pdf.Bytes();
}

// The program as installed reaches its script process from its own folder: a document-level
// script's alert shows. A document without scripts starts no script process; V8 is never mapped
// into the program; the ribbon's recognition commands ask whether the text-recognition engine is
// there without opening its library.
TEST_F(XvfbFirstStartOracleTest, OnlyADocumentWithAScriptStartsTheScriptProcessAndItsScriptRuns) {
  Common::Settings::WriteShowAssociationDialog(false);
  const struct {
    const char* name;
    std::string catalogEntries;
    bool script;
  } kCases[] = {
      {"Café.pdf", "", false},
      {"Документы.pdf",
       "/Names << /JavaScript << /Names [(Start) << /S /JavaScript /JS (app.alert('Caf\\u00e9', 0, 0, "
       "'Script ran');) >>] >> >>",
       true},
  };
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.name);
    const auto file = scratch_ / each.name;
    std::ofstream(file, std::ios::binary) << OnePage(each.catalogEntries);
    Program program({"-newInstance", file.string()});
    ASSERT_TRUE(program.Started());
    if (each.script) {
      EXPECT_FALSE(WaitForWindow("^Kelo PDF 5 - Script ran$").empty())
          << "the document-level script's alert did not show";
    } else {
      ASSERT_FALSE(WaitForFrame("^Kelo PDF 5 - ").empty());
    }
    EXPECT_EQ(HasChildRunning(program.Pid(), JavaScript::kScriptHostFileName), each.script);
    EXPECT_FALSE(Mapped(program.Pid(), {"libnode.so"}));
    EXPECT_FALSE(Mapped(program.Pid(), {"libtesseract.so"}));
    program.Terminate();
    EXPECT_EQ(program.WaitForEnd(5s), std::optional<int>(0));
  }
}

}  // namespace
}  // namespace xvfb_first_start_test
