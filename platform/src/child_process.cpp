#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <limits>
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

// Where a captured child's standard output and error go; -1: inherited.
struct Capture {
  int output = -1;
  int errors = -1;
  // The child leads a process group of its own, so that a bound ends what it started too.
  bool ownGroup = false;
};

int Prepare(SpawnSetup& setup, const std::filesystem::path& workingFolder, Capture capture = {}) {
  if (int rc = posix_spawn_file_actions_init(&setup.actions)) return rc;
  setup.actionsReady = true;
  if (int rc = posix_spawnattr_init(&setup.attributes)) return rc;
  setup.attributesReady = true;
  if (!workingFolder.empty()) {
    if (int rc = posix_spawn_file_actions_addchdir_np(&setup.actions, workingFolder.c_str())) return rc;
  }
  if (capture.output >= 0) {
    // A captured child reads nothing: it must not wait for input that never comes.
    if (int rc = posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0)) return rc;
    if (int rc = posix_spawn_file_actions_adddup2(&setup.actions, capture.output, 1)) return rc;
    if (int rc = posix_spawn_file_actions_adddup2(&setup.actions, capture.errors, 2)) return rc;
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
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (capture.ownGroup) {
    if (int rc = posix_spawnattr_setpgroup(&setup.attributes, 0)) return rc;
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  return posix_spawnattr_setflags(&setup.attributes, flags);
}

// Starts the program; the checks and the spawn that Start and RunProgram share.
ErrorCode Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& workingFolder, Capture capture, pid_t& pid) {
  if (program.empty() || !program.is_absolute()) return Error::InvalidParameter;
  // An argument vector cannot carry a NUL: refuse rather than cut an argument short.
  for (const std::string& argument : arguments) {
    if (argument.find('\0') != std::string::npos) return Error::InvalidParameter;
  }
  SpawnSetup setup;
  if (int rc = Prepare(setup, workingFolder, capture)) return FromErrno(rc);

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // glibc reports a failed exec (missing program, no permission) as the result of the call.
  if (int rc = posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ)) {
    return FromErrno(rc);
  }
  return Error::Success;
}

// Closes a descriptor once, on every path out.
struct Descriptor {
  int fd = -1;
  ~Descriptor() { Close(); }
  void Close() {
    if (fd >= 0) close(std::exchange(fd, -1));
  }
};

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
  Release();
  pid_t pid = -1;
  if (const ErrorCode error = Spawn(program, arguments, workingFolder, {}, pid); error != Error::Success) {
    return error;
  }
  pid_ = pid;
  return Error::Success;
}

namespace {

ProgramResult Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& workingFolder, std::optional<std::chrono::milliseconds> limit) {
  ProgramResult result;
  // Close-on-exec, so that programs started meanwhile by other threads do not hold the write ends
  // open and keep the reads below from ever seeing the end.
  int outputPipe[2];
  int errorPipe[2];
  if (pipe2(outputPipe, O_CLOEXEC) != 0) {
    result.error = FromErrno(errno);
    return result;
  }
  Descriptor outputRead{outputPipe[0]}, outputWrite{outputPipe[1]};
  if (pipe2(errorPipe, O_CLOEXEC) != 0) {
    result.error = FromErrno(errno);
    return result;
  }
  Descriptor errorRead{errorPipe[0]}, errorWrite{errorPipe[1]};

  pid_t pid = -1;
  result.error = Spawn(program, arguments, workingFolder, {outputWrite.fd, errorWrite.fd, limit.has_value()}, pid);
  if (result.error != Error::Success) return result;
  outputWrite.Close();
  errorWrite.Close();

  // Both streams at once: a child filling one pipe while we wait on the other would never end.
  pollfd streams[2] = {{outputRead.fd, POLLIN, 0}, {errorRead.fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.output, &result.errors};
  char buffer[65536];
  const auto deadline = std::chrono::steady_clock::now() + limit.value_or(std::chrono::milliseconds(0));
  while (streams[0].fd >= 0 || streams[1].fd >= 0) {
    int wait = -1;
    if (limit) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      wait = static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, std::numeric_limits<int>::max()));
    }
    const int ready = poll(streams, 2, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      result.error = FromErrno(errno);
      break;
    }
    if (ready == 0 && limit) {
      // Still running at its bound (or something it started still holds the streams): end them all.
      kill(-pid, SIGKILL);
      result.error = Error::Timeout;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      const ssize_t got = read(streams[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        streams[i].fd = -1;  // the end, or a failed read: stop watching it
      }
    }
  }
  outputRead.Close();
  errorRead.Close();

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno == EINTR) continue;
    result.error = FromErrno(errno);
    return result;
  }
  if (result.error != Error::Success) return result;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace

ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder) {
  return Run(program, arguments, workingFolder, std::nullopt);
}

ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder, std::chrono::milliseconds limit) {
  return Run(program, arguments, workingFolder, std::max(limit, std::chrono::milliseconds(0)));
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
