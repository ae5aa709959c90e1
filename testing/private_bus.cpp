#include "testing/private_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace KeloTest {

namespace {

// The daemon writes its address to this descriptor.
constexpr int kAddressDescriptor = 3;
constexpr auto kStartBound = std::chrono::seconds(20);
// How long the services the daemon started may take to end once it is gone.
constexpr auto kServicesEndBound = std::chrono::seconds(20);

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

// A value of a bus address: bytes other than these are written %XX (the daemon refuses them
// bare), which also leaves nothing in it for the configuration's XML to read as markup.
std::string AddressValue(const std::string& value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || std::strchr("-_/.\\*", c)) {
      escaped += c;
    } else {
      escaped += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return escaped;
}

std::string Config(const std::filesystem::path& folder, const std::filesystem::path& socketFolder) {
  return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n"
         "  <type>session</type>\n"
         "  <keep_umask/>\n"
         "  <listen>unix:path=" +
         AddressValue((socketFolder / "bus").string()) +
         "</listen>\n"
         "  <auth>EXTERNAL</auth>\n"
         "  <servicedir>" +
         (folder / "services").string() +
         "</servicedir>\n"
         "  <policy context=\"default\">\n"
         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
         "    <allow eavesdrop=\"true\"/>\n"
         "    <allow own=\"*\"/>\n"
         "  </policy>\n"
         "</busconfig>\n";
}

// The file the services' launcher notes their process ids in, one a line.
constexpr char kStartedFile[] = "started";

// A word for the launcher's shell line, or nothing when the text holds a character that would
// need more quoting than a pair of double quotes.
std::optional<std::string> Quoted(const std::string& text) {
  if (text.find_first_of("'\"$`\\\n") != std::string::npos) return std::nullopt;
  return '"' + text + '"';
}

// A descriptor that becomes readable when the process ends, or -1 when it has ended already.
int EndOf(pid_t process) { return static_cast<int>(::syscall(SYS_pidfd_open, process, 0)); }

// The daemon starts each service through a helper process that it kills once the service runs,
// so the services are not its children by the time it stops: the launcher notes their ids.
void AddStartedServices(const std::filesystem::path& file, std::vector<int>& ends) {
  std::ifstream started(file);
  pid_t process = 0;
  while (started >> process) {
    const int end = process > 0 ? EndOf(process) : -1;
    if (end >= 0) ends.push_back(end);
  }
}

// Descriptors that become readable when the processes the daemon started end (pidfd_open):
// /proc/PID/stat's fourth field is the parent.
std::vector<int> ChildrenOf(pid_t parent) {
  std::vector<int> ends;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 1));
    std::string state;
    pid_t ppid = 0;
    if (!(fields >> state >> ppid) || ppid != parent) continue;
    const int end = EndOf(static_cast<pid_t>(std::stoi(name)));
    if (end >= 0) ends.push_back(end);
  }
  return ends;
}

}  // namespace

PrivateBus::PrivateBus(const std::vector<Service>& services) {
  const std::filesystem::path folder = folder_.Path();
  std::filesystem::create_directory(folder / "services");
  // The daemon drops systemd's invocation id from what its services inherit; a test that runs
  // them as systemd would hands it on through env(1).
  const char* invocation = std::getenv("INVOCATION_ID");
  std::optional<std::string> launcher = std::string();
  if (invocation != nullptr && *invocation != '\0') {
    launcher = Quoted("INVOCATION_ID=" + std::string(invocation));
    if (launcher) launcher = "/usr/bin/env " + *launcher + " ";
  }
  // The shell notes its id, which the service keeps (exec), before it becomes the service.
  const std::optional<std::string> started = Quoted((folder / kStartedFile).string());
  for (const Service& service : services) {
    const std::optional<std::string> program = Quoted(service.program.string());
    if (!launcher || !started || !program) {
      throw std::runtime_error("a service's launcher cannot name " + service.program.string() + " in " +
                               folder.string());
    }
    WriteFile(folder / "services" / (service.name + ".service"), "[D-BUS Service]\nName=" + service.name +
                                                                     "\nExec=/bin/sh -c 'echo $$ >>" + *started +
                                                                     " && exec " + *launcher + *program + "'\n");
  }
  // The socket's path must stay short (a test's scratch folder may not): a folder of its own.
  std::string socketTemplate = (std::filesystem::temp_directory_path() / "kelo-bus-XXXXXX").string();
  if (::mkdtemp(socketTemplate.data()) == nullptr) {
    throw std::runtime_error("socket folder: " + std::string(std::strerror(errno)));
  }
  socketFolder_.path = socketTemplate;
  WriteFile(folder / "bus.conf", Config(folder, socketFolder_.path));

  int address[2];
  if (::pipe2(address, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, address[1], kAddressDescriptor);
  // The daemon's notes (activations, its file limit) go to a log beside its configuration.
  const std::string log = (folder / "daemon.log").string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const std::string configArgument = "--config-file=" + (folder / "bus.conf").string();
  const std::string addressArgument = "--print-address=" + std::to_string(kAddressDescriptor);
  std::vector<char*> argv = {const_cast<char*>("dbus-daemon"), const_cast<char*>(configArgument.c_str()),
                             const_cast<char*>("--nofork"), const_cast<char*>(addressArgument.c_str()), nullptr};
  // The daemon and the services it starts must not see the address of another bus.
  std::vector<char*> envp;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "DBUS_SESSION_BUS_ADDRESS=", 25) != 0) envp.push_back(*entry);
  }
  envp.push_back(nullptr);
  const int spawned = ::posix_spawnp(&daemon_, "dbus-daemon", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(address[1]);
  if (spawned != 0) {
    ::close(address[0]);
    daemon_ = -1;
    throw std::runtime_error("cannot start dbus-daemon: " + std::string(std::strerror(spawned)));
  }

  const auto deadline = std::chrono::steady_clock::now() + kStartBound;
  while (address_.find('\n') == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd waiting{address[0], POLLIN, 0};
    char buffer[512];
    ssize_t count = 0;
    if (left <= 0 || ::poll(&waiting, 1, static_cast<int>(left)) <= 0 ||
        (count = ::read(address[0], buffer, sizeof buffer)) <= 0) {
      ::close(address[0]);
      Stop();
      std::ifstream notes(log);
      throw std::runtime_error("dbus-daemon gave no address: " +
                               std::string(std::istreambuf_iterator<char>(notes), std::istreambuf_iterator<char>()));
    }
    address_.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(address[0]);
  address_.erase(address_.find('\n'));
  env_.emplace("DBUS_SESSION_BUS_ADDRESS", address_);
}

std::string PrivateBus::Log() const {
  std::ifstream notes(folder_.Path() / "daemon.log");
  return std::string(std::istreambuf_iterator<char>(notes), std::istreambuf_iterator<char>());
}

PrivateBus::~PrivateBus() {
  env_.reset();
  Stop();
}

PrivateBus::OwnedFolder::~OwnedFolder() {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

void PrivateBus::Stop() {
  if (daemon_ <= 0) return;
  // The services lose the bus with the daemon and end; waiting for them keeps one that is still
  // ending from writing into the test's folders after the test has removed them.
  std::vector<int> services = ChildrenOf(daemon_);
  AddStartedServices(folder_.Path() / kStartedFile, services);
  ::kill(daemon_, SIGTERM);
  int status = 0;
  while (::waitpid(daemon_, &status, 0) < 0 && errno == EINTR) {}
  daemon_ = -1;
  const auto deadline = std::chrono::steady_clock::now() + kServicesEndBound;
  for (const int end : services) {
    pollfd ended{end, POLLIN, 0};
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0 || ::poll(&ended, 1, static_cast<int>(left)) >= 0 || errno != EINTR) break;
    }
    ::close(end);
  }
}

}  // namespace KeloTest
