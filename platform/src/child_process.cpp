#include "platform/child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <utility>

extern char** environ;

namespace Platform {

namespace {

// RAII over the spawn attribute objects, so every exit path destroys them.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  bool actionsReady = false;
  bool attributesReady = false;
  ~SpawnSetup() {
    if (actionsReady) posix_spawn_file_actions_destroy(&actions);
    if (attributesReady) posix_spawnattr_destroy(&attributes);
  }
};

int Prepare(SpawnSetup& setup, const std::filesystem::path& workingFolder) {
  if (int rc = posix_spawn_file_actions_init(&setup.actions)) return rc;
  setup.actionsReady = true;
  if (int rc = posix_spawnattr_init(&setup.attributes)) return rc;
  setup.attributesReady = true;
  if (!workingFolder.empty()) {
    if (int rc = posix_spawn_file_actions_addchdir_np(&setup.actions, workingFolder.c_str())) return rc;
  }
  // The child inherits nothing but the standard streams.
  if (int rc = posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3)) return rc;
  // A fresh signal state: nothing blocked, and the signals we may ignore back to their defaults.
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  if (int rc = posix_spawnattr_setsigmask(&setup.attributes, &none)) return rc;
  if (int rc = posix_spawnattr_setsigdefault(&setup.attributes, &defaults)) return rc;
  return posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

}  // namespace

ChildProcess::~ChildProcess() { Release(); }

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    Release();
    pid_ = std::exchange(other.pid_, -1);
  }
  return *this;
}

void ChildProcess::Release() {
  if (pid_ <= 0) return;
  const pid_t pid = std::exchange(pid_, -1);
  // Nobody waits for the child, so collect it when it ends rather than leave a zombie behind.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  }).detach();
}

ErrorCode ChildProcess::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                              const std::filesystem::path& workingFolder) {
  if (program.empty() || !program.is_absolute()) return Error::InvalidParameter;
  // An argument vector cannot carry a NUL: refuse rather than cut an argument short.
  for (const std::string& argument : arguments) {
    if (argument.find('\0') != std::string::npos) return Error::InvalidParameter;
  }
  Release();

  SpawnSetup setup;
  if (int rc = Prepare(setup, workingFolder)) return FromErrno(rc);

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  // glibc reports a failed exec (missing program, no permission) as the result of the call.
  int rc = posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
  if (rc != 0) return FromErrno(rc);
  pid_ = pid;
  return Error::Success;
}

std::optional<std::filesystem::path> FindProgram(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  const char* pathVariable = std::getenv("PATH");
  std::string_view folders = pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // Relative entries would search the working folder: skip them.
    if (!folder.empty() && folder.front() == '/') {
      std::filesystem::path candidate = std::filesystem::path(folder) / name;
      if (access(candidate.c_str(), X_OK) == 0) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
      }
    }
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

}  // namespace Platform
