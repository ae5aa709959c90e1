// The whole way on the virtual X server: "Convert to PDF" on a Word document (a kind the program
// converts as it opens it) starts the real workspace program, which converts the file and shows
// it; the PDF it opened reads like the fixture. Runs only under scripts/screenshot (Xvfb).

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_values.h"
#include "platform/child_process.h"
#include "platform/recent_documents.h"
#include "platform/wide_path.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace shellpop_xvfb_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool ScreenshotRun() {
  const char* value = std::getenv("KELO_SCREENSHOT_RUN");
  return value && std::strcmp(value, "1") == 0;
}

// One xdotool call, ended after 15 seconds; its first line.
std::string Xdo(const std::vector<std::string>& arguments) {
  std::vector<std::string> line{"15", Platform::FindProgram("xdotool")->string()};
  line.insert(line.end(), arguments.begin(), arguments.end());
  std::string output = Platform::RunProgram(*Platform::FindProgram("timeout"), line).output;
  return output.substr(0, output.find('\n'));
}

// The names of the visible windows, one a line, for a failure message.
std::string WindowNames() {
  std::vector<std::string> line{"15", Platform::FindProgram("xdotool")->string(), "search", "--onlyvisible", "--name",
                                "."};
  std::string names;
  std::string ids = Platform::RunProgram(*Platform::FindProgram("timeout"), line).output;
  for (std::size_t at = 0; at < ids.size();) {
    const std::size_t end = ids.find('\n', at);
    names += Xdo({"getwindowname", ids.substr(at, end - at)}) + "\n";
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return names;
}

// Polls `condition` until it holds or `limit` has passed; whether it held.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(100ms);
  }
  return true;
}

// Whether the process is gone (or only its exit status is left).
bool ProcessGone(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const auto close = line.rfind(')');
  return close == std::string::npos || line.compare(close, 3, ") Z") == 0;
}

// Ends the program, which another program started, and waits until it has gone: one left behind
// keeps its windows on the server and its instance channel for the tests after this one. The PDF
// made of the Word document is unsaved, so a close asks about it and SIGTERM alone may not end it.
void EndProgram(const std::string& pid) {
  const pid_t id = static_cast<pid_t>(std::stol(pid));
  ::kill(id, SIGTERM);
  if (WaitFor([&] { return ProcessGone(pid); }, 10s)) return;
  ::kill(id, SIGKILL);
  EXPECT_TRUE(WaitFor([&] { return ProcessGone(pid); }, 30s)) << "the program " << pid << " did not end";
}

struct RuntimeFolder {
  RuntimeFolder() : path(fs::temp_directory_path() / ("kelo-rt-" + std::to_string(::getpid()))) {
    fs::create_directory(path);
    fs::permissions(path, fs::perms::owner_all);
  }
  ~RuntimeFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

TEST(ShellpopXvfbOracleTest, ConvertOpensAWordDocumentInTheWorkspaceProgramAsPdf) {
  if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("pdftotext");
  if (!Platform::FindProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed on this machine";
  KeloTest::TempStoreHome home;
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteShowAssociationDialog(false);
  // No getting-started window beside the program: it would outlive a program ended by force and
  // stand on the server in front of the tests after this one.
  Common::Settings::WriteShowPresentation(false);
  KeloTest::ScratchFolder scratch("kelo_shellpop_xvfb_");
  for (const char* sub : {"data", "tmp", "install", "docs"}) fs::create_directory(scratch / sub);
  // The program's instance channel is a socket there: a short path, within a socket name's bound.
  const RuntimeFolder runtime;
  KeloTest::ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.path.string());
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  KeloTest::ScopedEnv temporary("TMPDIR", (scratch / "tmp").string());

  // The fixture: a text document the suite makes, under a name with a blank.
  const std::string words = "Inventory of the river ferry";
  KeloTest::WriteFile(scratch / "docs" / "ferry notes.txt", words + "\n");
  const auto made = KeloTest::RunTool(
      "soffice", {"--headless", "-env:UserInstallation=" + Platform::FileUri(scratch / "suite"), "--convert-to", "docx",
                  "--outdir", (scratch / "docs").string(), (scratch / "docs" / "ferry notes.txt").string()});
  ASSERT_TRUE(made.Succeeded()) << made;
  const fs::path document = scratch / "docs" / "ferry notes.docx";
  ASSERT_TRUE(fs::exists(document));

  // The install folder holds the real program, bounded so that a failed run leaves nothing behind.
  KeloTest::WriteFile(scratch / "install" / "kelo-pdf-5", "#!/bin/sh\nexec timeout -s TERM -k 10 120 '" +
                                                              std::string(KELO_PROGRAM) + "' \"$@\" > '" +
                                                              (scratch / "program.log").string() + "' 2>&1\n");
  fs::permissions(scratch / "install" / "kelo-pdf-5", fs::perms::owner_all);
  Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)
      ->SetString(Common::Settings::Keys::InstallFolder, Platform::FromPath(scratch / "install"));

  const Platform::ProgramResult run = Platform::RunProgram(KELO_SHELLPOP, {"--convert", document.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  std::string frame;
  ASSERT_TRUE(WaitFor(
      [&] {
        frame = Xdo({"search", "--onlyvisible", "--name", "^Kelo PDF 5 - "});
        return !frame.empty();
      },
      90s))
      << KeloTest::ReadFile(scratch / "program.log") << WindowNames();
  const std::string title = Xdo({"getwindowname", frame});
  EXPECT_NE(title.find("ferry notes"), std::string::npos) << title;

  // The PDF the program made of the file and opened.
  std::string text;
  for (const auto& entry :
       fs::recursive_directory_iterator(scratch / "tmp", fs::directory_options::skip_permission_denied)) {
    if (entry.path().extension() == ".pdf") text += KeloTest::RunTool("pdftotext", {entry.path().string(), "-"}).output;
  }
  EXPECT_NE(text.find(words), std::string::npos) << text;

  const std::string pid = Xdo({"getwindowpid", frame});
  if (!pid.empty()) EndProgram(pid);
}

}  // namespace
}  // namespace shellpop_xvfb_test
