// A crashing program (abort, a write through a null pointer, an exception nobody catches) leaves a
// report, starts the reporter with the report's path, and still dies by its signal. The crashing
// program is this test program itself, started again to run only the child test below.

#include "main/app/startup/crash_hooks.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/child_process.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace crash_hooks_test {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) files.push_back(entry.path());
  return files;
}

// Runs in the started copy only: installs the hooks and crashes as asked.
TEST(CrashHooksChild, Crash) {
  const char* kind = std::getenv("KELO_CRASH_KIND");
  if (!kind) GTEST_SKIP() << "the crashing half of CrashHooksTest; runs only when that test starts it";
  // The system would keep a core; the test has no use for one.
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
  CrashHooks::Install(std::getenv("KELO_CRASH_FOLDER"),
                      {*Platform::FindProgram("cp"), "-t", std::getenv("KELO_CRASH_COPIES")});
  const std::string what = kind;
  if (what == "abort") std::abort();
  if (what == "null") {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  if (what == "throw") {
    std::thread([] { throw std::runtime_error("nobody catches this"); }).join();
  }
}

TEST(CrashHooksTest, EachCrashLeavesAReportStartsTheReporterAndDiesByItsSignal) {
  struct Case {
    const char* kind;
    int signal;
    const char* says;
  };
  const Case cases[] = {
      {"abort", SIGABRT, "Signal: 6 SIGABRT"},
      {"null", SIGSEGV, "Address: 0x0"},
      {"throw", SIGABRT, "Uncaught exception (St13runtime_error): nobody catches this"},
  };
  const auto self = fs::read_symlink("/proc/self/exe");
  for (const Case& c : cases) {
    KeloTest::ScratchFolder scratch;
    const fs::path reports = scratch / "reports";
    const fs::path copies = scratch / "copies";
    fs::create_directories(copies);
    KeloTest::ScopedEnv kind{"KELO_CRASH_KIND", c.kind};
    KeloTest::ScopedEnv folder{"KELO_CRASH_FOLDER", reports.string()};
    KeloTest::ScopedEnv copy{"KELO_CRASH_COPIES", copies.string()};
    const Platform::ProgramResult result = Platform::RunProgram(self, {"--gtest_filter=CrashHooksChild.Crash"});
    EXPECT_EQ(result.exitStatus, 128 + c.signal) << c.kind << result.errors;
    const auto written = FilesIn(reports);
    ASSERT_EQ(written.size(), 1u) << c.kind;
    EXPECT_EQ(fs::status(reports).permissions(), fs::perms::owner_all);
    const std::string report = Contents(written.front());
    EXPECT_NE(report.find("Kelo PDF 5 crashed."), std::string::npos) << report;
    EXPECT_NE(report.find(c.says), std::string::npos) << report;
    EXPECT_NE(report.find("Stack:\n"), std::string::npos);
    // The reporter got the report's path: its copy is the report.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (FilesIn(copies).empty() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(FilesIn(copies).size(), 1u) << c.kind;
    EXPECT_EQ(FilesIn(copies).front().filename(), written.front().filename());
  }
}

}  // namespace
}  // namespace crash_hooks_test
