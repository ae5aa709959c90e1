/*
 * Reruns the current test in a child process under an unprivileged account when this process is
 * root, and turns the child's outcome into an OrdinaryUserRun. The account, the tools and the
 * folders are settled first, and a failure there ends the run with a reason in `skipped`. Then
 * setpriv changes the ids and starts env, which sets the environment and starts this same test
 * binary for one test. The child is no longer root, so its own call returns at the geteuid check
 * and the test body runs there.
 */
#include "testing/ordinary_user.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/child_process.h"
#include "testing/scratch_folder.h"

namespace KeloTest {

namespace fs = std::filesystem;

namespace {

const char* const kUser = "nobody";
const char* const kGroup = "nogroup";
// Beyond CTest's own bound for one test, so that a hanging child is reported as this test's failure.
constexpr std::chrono::minutes kChildLimit{9};

// The running test as --gtest_filter names it.
std::string CurrentTestFilter() {
  // Needs a running test, since gtest has no current test info outside one.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

}  // namespace

OrdinaryUserRun RunCurrentTestAsOrdinaryUser() {
  OrdinaryUserRun run;
  if (::geteuid() != 0) return run;
  const passwd* user = ::getpwnam(kUser);
  const group* users = ::getgrnam(kGroup);
  const auto setpriv = Platform::FindProgram("setpriv");
  const auto env = Platform::FindProgram("env");
  if (!user || !users) {
    run.skipped = std::string("running as root, and this machine has no user ") + kUser + " or group " + kGroup +
                  " to check permissions as";
    return run;
  }
  if (!setpriv || !env) {
    run.skipped = "running as root, and setpriv is not installed to check permissions as an ordinary user";
    return run;
  }

  // Every folder the child may write to is its own: root's home, runtime folder and settings stay out of reach.
  ScratchFolder scratch("kelo_nobody_");
  const char* const folders[] = {"", "tmp", "home", "config", "data", "cache", "runtime"};
  for (const char* folder : folders) {
    const fs::path path = scratch / folder;
    fs::create_directories(path);
    // Folders made by root belong to root, so each is handed over. The empty name comes first and
    // stands for the scratch folder itself.
    if (::chown(path.c_str(), user->pw_uid, users->gr_gid) != 0) {
      run.skipped = "running as root, and " + path.string() + " cannot be given to " + kUser;
      return run;
    }
  }
  // The link is resolved here because in the child it would name setpriv or env while those run.
  const fs::path program = fs::read_symlink("/proc/self/exe");
  // The order matters: setpriv's options, then env with its removals and assignments, then the
  // test program with its own flags.
  const std::vector<std::string> arguments = {
      std::string("--reuid=") + kUser,
      std::string("--regid=") + kGroup,
      "--clear-groups",
      env->string(),
      "-u",
      "KELO_PDF_HOME",
      "-u",
      "DBUS_SESSION_BUS_ADDRESS",
      "-u",
      "GTEST_OUTPUT",
      "HOME=" + (scratch / "home").string(),
      "TMPDIR=" + (scratch / "tmp").string(),
      "TEST_TMPDIR=" + (scratch / "tmp").string() + "/",
      "XDG_CONFIG_HOME=" + (scratch / "config").string(),
      "XDG_DATA_HOME=" + (scratch / "data").string(),
      "XDG_CACHE_HOME=" + (scratch / "cache").string(),
      "XDG_RUNTIME_DIR=" + (scratch / "runtime").string(),
      program.string(),
      "--gtest_filter=" + CurrentTestFilter(),
      "--gtest_color=no",
  };
  const Platform::ProgramResult result = Platform::RunProgram(*setpriv, arguments, "/", kChildLimit);
  run.output = result.output + result.errors;
  // env answers 126 when the program cannot be run, 127 when it cannot be found.
  if (result.error == Platform::Error::Success && (result.exitStatus == 126 || result.exitStatus == 127)) {
    run.skipped = std::string("running as root, and the user ") + kUser + " cannot run " + program.string() +
                  " (a folder above it is closed to others): " + result.errors;
    return run;
  }
  const std::size_t skippedAt = result.output.find("[  SKIPPED ] ");
  // A skipped gtest case also exits with 0, so only the printed marker tells it from a pass.
  if (result.exitStatus == 0 && skippedAt != std::string::npos) {
    run.skipped = std::string("as the user ") + kUser + ": " + result.output;
    return run;
  }
  run.ran = true;
  // The summary line is required as well, because a filter that matches no test exits with 0 too.
  run.passed = result.error == Platform::Error::Success && result.exitStatus == 0 &&
               result.output.find("[  PASSED  ] 1 test.") != std::string::npos;
  if (result.error == Platform::Error::Timeout) run.output += "\n(the child was stopped after its time limit)";
  return run;
}

}  // namespace KeloTest
