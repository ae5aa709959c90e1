/*
 * Builds a throwaway print server: a folder tree under the temporary folder, two configuration
 * files, a cupsd process, then the queues. The constructor polls the socket until a connection
 * succeeds and only then sets the environment variables, through which lpadmin finds this server.
 * Destruction and a failed construction go the same way back: variables first, then the daemon,
 * then the folder it writes to.
 */
#include "testing/private_cups.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "testing/tool_runner.h"

extern char** environ;

namespace KeloTest {

namespace {

constexpr auto kStartBound = std::chrono::seconds(20);

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  // The flush makes a failed open or write show up here; the stream's destructor would swallow it.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

bool FoundInPath(const std::string& program) {
  for (const char* folder : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
    if (::access((std::string(folder) + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Waits for the program and gives its exit status; 128 plus the signal when one ended it.
int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // A signal handler can interrupt the wait, which is then repeated. Other errors, such as
    // ECHILD for a process already reaped, give -1.
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Tries a real connection because the socket's file is no proof: bind creates it, but connect is
// refused until the server listens.
bool Connectable(const std::filesystem::path& socket) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The struct starts zeroed and its last byte is never copied to, so the path stays
  // null-terminated even when it is cut.
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

std::string Config(const std::filesystem::path& folder) {
  std::string text = "Listen " + (folder / "cups.sock").string() +
                     "\n"
                     "LogLevel debug\n"
                     "Browsing No\n"
                     "WebInterface No\n"
                     "DefaultAuthType None\n"
                     "PreserveJobHistory Yes\n"
                     "<Location />\n"
                     "  Order allow,deny\n"
                     "  Allow all\n"
                     "</Location>\n"
                     // Every operation for every local client: the server is the test's own.
                     "<Policy default>\n"
                     "  <Limit All>\n"
                     "    Order deny,allow\n"
                     "  </Limit>\n"
                     "</Policy>\n";
  return text;
}

std::string FilesConfig(const std::filesystem::path& folder, const std::map<std::string, std::string>& environment) {
  std::string text = "ServerRoot " + folder.string() + "\nRequestRoot " + (folder / "spool").string() + "\nStateDir " +
                     (folder / "state").string() + "\nCacheDir " + (folder / "cache").string() + "\nTempDir " +
                     (folder / "tmp").string() + "\nServerBin " + (folder / "bin").string() + "\nErrorLog " +
                     (folder / "log/error_log").string() + "\nAccessLog " + (folder / "log/access_log").string() +
                     "\nPageLog " + (folder / "log/page_log").string() + "\n";
  // As root cupsd runs its children as this user; as another user it stays that user.
  if (::geteuid() == 0) text += "User lp\nGroup lp\nSystemGroup root\n";
  // Each pair becomes one directive, {"A", "b"} giving "SetEnv A b", so names and values must hold
  // no line break.
  for (const auto& [name, value] : environment) text += "SetEnv " + name + " " + value + "\n";
  return text;
}

}  // namespace

std::optional<std::string> PrivateCups::Missing() {
  for (const char* program : {"cupsd", "lpadmin", "lp"}) {
    if (!FoundInPath(program)) {
      return std::string(program) + " is not installed (cups-daemon, cups-client): no print server to test with";
    }
  }
  return std::nullopt;
}

PrivateCups::PrivateCups(const std::vector<Backend>& backends, const std::vector<Queue>& queues,
                         const std::map<std::string, std::string>& backendEnvironment) {
  // The socket's path must stay short: a folder of its own under the temporary folder.
  std::string folderTemplate = (std::filesystem::temp_directory_path() / "kelo-cups-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so the folder's real name is read back from the
  // template afterwards.
  if (::mkdtemp(folderTemplate.data()) == nullptr) {
    throw std::runtime_error("print server folder: " + std::string(std::strerror(errno)));
  }
  folder_ = folderTemplate;
  socket_ = folder_ / "cups.sock";
  // The destructor does not run for an object whose constructor throws, so the handler below has
  // to undo everything from here on.
  try {
    // create_directory makes one level at a time, so "bin" has to come before "bin/backend".
    for (const char* sub : {"spool", "state", "cache", "tmp", "log", "bin", "bin/backend", "home"}) {
      std::filesystem::create_directory(folder_ / sub);
    }
    // cupsd's own helpers (the notifiers, cups-exec) and the filters come from the system.
    if (!std::filesystem::exists("/usr/lib/cups/filter")) std::filesystem::create_directory(folder_ / "bin/filter");
    for (const char* helper : {"daemon", "notifier", "filter"}) {
      // Helpers the system lacks are skipped. For "filter" either the folder above or this link is
      // made, as both depend on the same path.
      if (std::filesystem::exists(std::filesystem::path("/usr/lib/cups") / helper)) {
        std::filesystem::create_directory_symlink(std::filesystem::path("/usr/lib/cups") / helper,
                                                  folder_ / "bin" / helper);
      }
    }
    // A copy, not a link: cupsd runs a backend as root only when the file itself is 0700.
    for (const Backend& backend : backends) {
      const auto target = folder_ / "bin/backend" / backend.scheme;
      // copy_file throws when the target exists, so two backends with the same scheme make the
      // constructor fail.
      std::filesystem::copy_file(backend.program, target);
      std::filesystem::permissions(target, std::filesystem::perms::owner_all);
    }
    WriteFile(folder_ / "cupsd.conf", Config(folder_));
    WriteFile(folder_ / "cups-files.conf", FilesConfig(folder_, backendEnvironment));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (folder_ / "log/cupsd.out").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in order: standard output must already be the log when standard error is
    // duplicated from it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // argv keeps pointers into these two strings, so they must live until the spawn call returns.
    const std::string config = (folder_ / "cupsd.conf").string();
    const std::string files = (folder_ / "cups-files.conf").string();
    std::vector<char*> argv = {const_cast<char*>("cupsd"),
                               const_cast<char*>("-f"),
                               const_cast<char*>("-c"),
                               const_cast<char*>(config.c_str()),
                               const_cast<char*>("-s"),
                               const_cast<char*>(files.c_str()),
                               nullptr};
    const int spawned = ::posix_spawnp(&daemon_, "cupsd", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      // The id is unspecified after a failed spawn; -1 keeps Stop from signalling an unrelated
      // process. The error is in the return value, not in errno.
      daemon_ = -1;
      throw std::runtime_error("cannot start cupsd: " + std::string(std::strerror(spawned)));
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartBound;
    while (!Connectable(socket_)) {
      int status = 0;
      // WNOHANG gives 0 while cupsd runs and its id once it has ended. That call also reaps it, so
      // daemon_ is cleared before the handler reaches Stop, which would otherwise signal an id
      // that may be in use again.
      if (::waitpid(daemon_, &status, WNOHANG) == daemon_) {
        daemon_ = -1;
        throw std::runtime_error("cupsd ended at start: " + Log());
      }
      // cupsd still runs here, so daemon_ stays set and the handler stops it. The log goes into
      // the message now because the handler removes the folder.
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("cupsd did not listen: " + Log());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Set after the spawn, so cupsd itself inherits the test's earlier environment, while the
    // lpadmin runs below get the new values.
    server_.emplace("CUPS_SERVER", socket_.string());
    // Where root's printer options go; another user's go below HOME.
    serverRoot_.emplace("CUPS_SERVERROOT", folder_.string());
    home_.emplace("HOME", (folder_ / "home").string());
    for (const Queue& queue : queues) {
      // -E has to follow -p: there it enables the queue and lets it accept jobs, whereas before it
      // lpadmin takes it as a request for encryption.
      std::vector<std::string> arguments = {"-p", queue.name, "-E", "-v", queue.deviceUri, "-D", queue.info};
      if (!queue.ppd.empty()) arguments.insert(arguments.end(), {"-P", queue.ppd.string()});
      const ToolResult added = RunTool("lpadmin", arguments);
      if (!added.Succeeded()) throw std::runtime_error("lpadmin failed: " + added.errors);
    }
  } catch (...) {
    // Resetting an empty optional does nothing, so these lines hold wherever the throw came from.
    home_.reset();
    serverRoot_.reset();
    server_.reset();
    Stop();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing in place of the exception being
    // handled.
    std::filesystem::remove_all(folder_, ignored);
    throw;
  }
}

PrivateCups::~PrivateCups() {
  home_.reset();
  serverRoot_.reset();
  server_.reset();
  // Stop waits for cupsd to end, so the daemon no longer writes into the folder when it is
  // removed.
  Stop();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string PrivateCups::Log() const {
  std::string text;
  for (const char* name : {"log/cupsd.out", "log/error_log"}) {
    std::ifstream file(folder_ / name);
    // A file that could not be opened adds nothing, so this also works before cupsd has created
    // its error log.
    text.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return text;
}

void PrivateCups::Stop() {
  // Besides making a second call harmless, this keeps kill from getting 0 or -1, which address a
  // process group or every process it may signal.
  if (daemon_ <= 0) return;
  ::kill(daemon_, SIGTERM);
  Wait(daemon_);
  daemon_ = -1;
}

}  // namespace KeloTest
