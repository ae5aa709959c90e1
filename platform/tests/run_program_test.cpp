#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace run_program_test {
namespace {

namespace fs = std::filesystem;

// The shell serves as a small scriptable child; RunProgram itself never goes through one.
fs::path Shell() {
  const auto shell = Platform::FindProgram("sh");
  return shell ? *shell : fs::path("/bin/sh");
}

Platform::ProgramResult RunScript(const std::string& script, const std::vector<std::string>& extra = {},
                                  const fs::path& folder = {}) {
  std::vector<std::string> arguments{"-c", script, "script"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return Platform::RunProgram(Shell(), arguments, folder);
}

TEST(RunProgramTest, AnswersTheExitStatusAndBothStreamsApart) {
  struct Case {
    const char* name;
    std::string script;
    int exitStatus;
    std::string output;
    std::string errors;
  };
  const Case cases[] = {
      {.name = "success", .script = "printf out", .exitStatus = 0, .output = "out", .errors = ""},
      {.name = "failure", .script = "printf err >&2; exit 7", .exitStatus = 7, .output = "", .errors = "err"},
      {.name = "both", .script = "printf a; printf b >&2; printf c", .exitStatus = 0, .output = "ac", .errors = "b"},
      {.name = "binary",
       .script = "printf '\\000\\377\\n'",
       .exitStatus = 0,
       .output = std::string("\0\xFF\n", 3),
       .errors = ""},
      {.name = "killed", .script = "kill -9 $$", .exitStatus = 128 + SIGKILL, .output = "", .errors = ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = RunScript(c.script);
    EXPECT_EQ(result.error, Platform::Error::Success);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.errors, c.errors);
  }
}

TEST(RunProgramTest, ArgumentsArriveIntactWithoutAShellReadingThem) {
  const std::vector<std::string> arguments{"two words", "it's \"quoted\"", "$HOME; rm -rf x", "", "*"};
  // Each argument on its own line, exactly as given.
  const auto result = RunScript("for a in \"$@\"; do printf '%s\\n' \"$a\"; done", arguments);
  ASSERT_EQ(result.error, Platform::Error::Success);
  std::string expected;
  for (const auto& argument : arguments) expected += argument + "\n";
  EXPECT_EQ(result.output, expected);
}

TEST(RunProgramTest, LargeOutputOnBothStreamsDoesNotBlock) {
  // Far beyond a pipe's buffer on each stream, standard error written first: reading one stream
  // to its end before the other would leave both processes waiting for ever.
  const auto result = RunScript("head -c 3000000 /dev/zero | tr '\\0' e >&2; head -c 5000000 /dev/zero | tr '\\0' o");
  ASSERT_EQ(result.error, Platform::Error::Success);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.errors, std::string(3000000, 'e'));
  EXPECT_EQ(result.output, std::string(5000000, 'o'));
}

TEST(RunProgramTest, InputIsEmptyAndTheWorkingFolderIsUsed) {
  const fs::path folder = fs::canonical(::testing::TempDir());
  // cat would wait for ever on an inherited terminal; it must see the end of its input at once.
  const auto result = RunScript("cat; pwd -P", {}, folder);
  ASSERT_EQ(result.error, Platform::Error::Success);
  EXPECT_EQ(result.output, folder.string() + "\n");
}

TEST(RunProgramTest, ProgramsThatCannotRunAreReportedNotRun) {
  struct Case {
    const char* name;
    fs::path program;
    std::vector<std::string> arguments;
    fs::path folder;
    Platform::ErrorCode error;
  };
  const Case cases[] = {
      {.name = "missing program",
       .program = "/nonexistent/kelo-no-such-program",
       .arguments = {},
       .folder = {},
       .error = Platform::Error::FileNotFound},
      {.name = "relative program",
       .program = "sh",
       .arguments = {"-c", "true"},
       .folder = {},
       .error = Platform::Error::InvalidParameter},
      {.name = "NUL in an argument",
       .program = Shell(),
       .arguments = {std::string("a\0b", 3)},
       .folder = {},
       .error = Platform::Error::InvalidParameter},
      {.name = "missing folder",
       .program = Shell(),
       .arguments = {"-c", "true"},
       .folder = "/nonexistent/kelo-no-such-folder",
       .error = Platform::Error::FileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Platform::RunProgram(c.program, c.arguments, c.folder);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.exitStatus, -1);
    EXPECT_TRUE(result.output.empty());
  }
}

// True when the process `pid`, no child of ours, has ended or ends within `bound`.
bool Ends(pid_t pid, int boundMilliseconds) {
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (handle < 0) return errno == ESRCH;
  pollfd ended{handle, POLLIN, 0};
  const bool gone = poll(&ended, 1, boundMilliseconds) == 1;
  close(handle);
  return gone;
}

TEST(RunProgramTest, ABoundEndsTheProgramAndWhatItStartedOrLetsItFinish) {
  // What it started keeps running and holds both streams: the bound must end it too.
  const auto hung = Platform::RunProgram(Shell(), {"-c", "sleep 600 & echo $!; wait"}, {}, std::chrono::seconds(2));
  EXPECT_EQ(hung.error, Platform::Error::Timeout);
  const int started = std::atoi(hung.output.c_str());
  ASSERT_GT(started, 0) << hung.output;
  EXPECT_TRUE(Ends(started, 30000));

  const auto quick = Platform::RunProgram(Shell(), {"-c", "printf done; exit 3"}, {}, std::chrono::minutes(5));
  EXPECT_EQ(quick.error, Platform::Error::Success);
  EXPECT_EQ(quick.exitStatus, 3);
  EXPECT_EQ(quick.output, "done");
}

TEST(RunProgramTest, TheChildInheritsNoOtherDescriptor) {
  // A descriptor of ours without close-on-exec, numbered far above those the child opens itself.
  const int spare = fcntl(STDERR_FILENO, F_DUPFD, 100);
  ASSERT_GE(spare, 100);
  const auto result = RunScript("ls /proc/self/fd");
  close(spare);
  ASSERT_EQ(result.error, Platform::Error::Success);
  EXPECT_NE(result.output.find("0\n1\n2\n"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find(std::to_string(spare) + "\n"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace run_program_test
