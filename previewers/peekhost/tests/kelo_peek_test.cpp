// kelo-peek and the workspace program as two real processes on a virtual X server of the test's
// own (Xvfb), with a private runtime folder and settings store: the banner first, then the
// program's window inside kelo-peek's, filling it and following its size; closing or killing
// kelo-peek ends the program. The program's pipe is also driven by the test as a client would.
// Skips where Xvfb or xwininfo is not installed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/buses/recaster_bus.h"
#include "common/pipe/pipe_command.h"
#include "common/pipe/pipe_socket_path.h"
#include "platform/child_process.h"
#include "platform/seq_packet_socket.h"
#include "platform/wide_path.h"
#include "testing/private_bus.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

extern char** environ;

namespace kelo_peek_test {
namespace {

using namespace std::chrono_literals;
using Common::PipeCommand;
using Code = Common::PipeCommandCode;

// Polls `condition` until it holds or `limit` has passed.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

pid_t Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Whether `pid` has ended; its wait status in `status` when it was ours to collect.
bool Ended(pid_t pid, int* status = nullptr) {
  int collected = 0;
  const pid_t rc = ::waitpid(pid, &collected, WNOHANG);
  if (rc == pid) {
    if (status) *status = collected;
    return true;
  }
  return rc < 0 && ::kill(pid, 0) != 0;
}

// The processes `pid` started.
std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::vector<pid_t> children;
  std::error_code ignored;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored)) {
    std::ifstream file(task.path() / "children");
    for (pid_t child = 0; file >> child;) children.push_back(child);
  }
  return children;
}

// Waits up to `limit` for a child of this process to end, else kills it; collects it either way.
void EndChild(pid_t child, std::chrono::milliseconds limit) {
  const int end = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  if (end >= 0) {
    pollfd ended{end, POLLIN, 0};
    if (::poll(&ended, 1, static_cast<int>(limit.count())) != 1) ::kill(child, SIGKILL);
    ::close(end);
  }
  ::waitpid(child, nullptr, 0);
}

// A virtual X server of the test's own, on a display it picks itself.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    const auto xvfb = Platform::FindProgram("Xvfb");
    if (!xvfb) return;
    // A number of our own: others may run servers that this file system does not show.
    for (int attempt = 0; attempt < 10 && name_.empty(); ++attempt) {
      const std::string display = ":" + std::to_string(300 + (::getpid() * 7 + attempt * 131) % 600);
      int fds[2];
      if (::pipe2(fds, O_CLOEXEC) != 0) return;
      pid_ = ::fork();
      if (pid_ == 0) {
        ::dup2(fds[1], 3);
        ::fcntl(3, F_SETFD, 0);
        // Without -noreset the server starts afresh each time its last client goes, and refuses
        // the connections that come while it does (a program started just after another ended).
        ::execl(xvfb->c_str(), "Xvfb", display.c_str(), "-displayfd", "3", "-noreset", "-screen", "0", "1280x1024x24",
                "-nolisten", "tcp", nullptr);
        ::_exit(127);
      }
      ::close(fds[1]);
      // The server writes the number and its line break apart; both must find the pipe open.
      std::string text;
      for (char c = 0; text.find('\n') == std::string::npos && text.size() < 16;) {
        pollfd ready{fds[0], POLLIN, 0};
        if (::poll(&ready, 1, 20000) != 1 || ::read(fds[0], &c, 1) != 1) break;
        text.push_back(c);
      }
      if (text.find('\n') != std::string::npos) {
        name_ = ":" + text.substr(0, text.find('\n'));
      } else {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
      }
      ::close(fds[0]);
    }
  }
  ~PrivateDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& Name() const { return name_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

struct XWindow {
  std::string id;
  std::string name;
  int width = 0, height = 0, x = 0, y = 0;
};

std::string Tool(const std::string& name, const std::vector<std::string>& arguments) {
  const auto program = Platform::FindProgram(name);
  return program ? Platform::RunProgram(*program, arguments).output : std::string();
}

// The windows right below `id` ("-root" for the root), as xwininfo lists them.
std::vector<XWindow> Children(const std::string& id) {
  std::vector<std::string> arguments{"-children"};
  if (id == "-root") {
    arguments.push_back("-root");
  } else {
    arguments.insert(arguments.end(), {"-id", id});
  }
  std::istringstream lines(Tool("xwininfo", arguments));
  static const std::regex entry(
      R"(^\s+(0x[0-9a-f]+) (?:\"(.*?)\"|\(has no name\)).*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s)");
  std::vector<XWindow> windows;
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, entry)) continue;
    windows.push_back(
        {match[1], match[2], std::stoi(match[3]), std::stoi(match[4]), std::stoi(match[5]), std::stoi(match[6])});
  }
  return windows;
}

std::optional<XWindow> Named(const std::vector<XWindow>& windows, const std::string& prefix) {
  for (const auto& window : windows)
    if (window.name.rfind(prefix, 0) == 0) return window;
  return std::nullopt;
}

// The named top-level windows a user sees now.
std::vector<XWindow> ShownTopLevels() {
  std::vector<XWindow> shown;
  for (const auto& window : Children("-root"))
    if (!window.name.empty() && Tool("xwininfo", {"-id", window.id}).find("IsViewable") != std::string::npos)
      shown.push_back(window);
  return shown;
}

// How many pixels of window `id` are the banner's red.
int RedPixels(const std::string& id) {
  const auto xwd = Platform::FindProgram("xwd");
  if (!xwd) return -1;
  const std::string dump = Platform::RunProgram(*xwd, {"-id", id, "-silent"}).output;
  if (dump.size() < 100) return -1;
  const auto field = [&dump](int index) {
    const auto* p = reinterpret_cast<const unsigned char*>(dump.data()) + 4 * index;
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  };
  const std::uint32_t header = field(0), width = field(4), height = field(5), lsbFirst = field(7) == 0;
  const std::uint32_t bytes = field(11) / 8, stride = field(12), colours = field(19);
  const std::size_t offset = header + colours * 12;
  if (bytes < 3 || !lsbFirst || dump.size() < offset + std::size_t{stride} * height) return -1;
  int red = 0;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(dump.data()) + offset + y * stride + x * bytes;
      if (p[2] > 170 && p[1] < 70 && p[0] < 80) ++red;
    }
  }
  return red;
}

constexpr char kHostPrefix[] = "kelo-peek: pdftex-outlines-labels.pdf";
constexpr char kProgramPrefix[] = "Kelo PDF 5 - pdftex-outlines-labels";

class KeloPeekOracleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

  void SetUp() override {
    if (!Platform::FindProgram("Xvfb") || !Platform::FindProgram("xwininfo"))
      GTEST_SKIP() << "Xvfb or xwininfo is not installed";
    document_ = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
    KELO_REQUIRE_FILE(document_);
    display_.emplace();
    ASSERT_FALSE(display_->Name().empty()) << "Xvfb did not start";
    std::string pattern = "/tmp/kelo-peek-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    runtime_ = pattern;
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("DISPLAY", display_->Name()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("XDG_RUNTIME_DIR", runtime_.string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("KELO_PDF_HOME", home_.Path().string()));
    env_.push_back(std::make_unique<KeloTest::ScopedEnv>("QT_QPA_PLATFORM", "xcb"));
  }
  void TearDown() override {
    for (pid_t pid : started_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    // The programs that outlived the processes that started them (kelo-peek, the service) are
    // this process's now: they end on their lost pipes, and have ended before the settings folder
    // they write to goes.
    for (const pid_t child : ChildrenOf(::getpid())) {
      if (!display_ || child != display_->Pid()) EndChild(child, 10s);
    }
    std::error_code ignored;
    if (!runtime_.empty()) std::filesystem::remove_all(runtime_, ignored);
  }

  pid_t StartPeek(std::vector<std::string> options = {}, const std::filesystem::path& document = {}) {
    std::vector<std::string> line{KELO_PEEK, (document.empty() ? document_ : document).string()};
    line.insert(line.end(), options.begin(), options.end());
    const pid_t pid = Spawn(line);
    if (pid > 0) started_.push_back(pid);
    return pid;
  }

  // kelo-peek's window with the program's window in it, filling it; nothing after 20 s.
  std::optional<std::pair<XWindow, XWindow>> Embedded(const std::string& hostId = {}) {
    std::optional<std::pair<XWindow, XWindow>> found;
    WaitUntil([&] {
      for (const auto& host : Children("-root")) {
        if (host.name.rfind(kHostPrefix, 0) != 0 || (!hostId.empty() && host.id != hostId)) continue;
        const auto inside = Named(Children(host.id), kProgramPrefix);
        if (inside && inside->x == 0 && inside->y == 0 && inside->width == host.width &&
            inside->height == host.height) {
          found.emplace(host, *inside);
          return true;
        }
      }
      return false;
    });
    return found;
  }

  bool PipesEmpty() const {
    std::error_code ignored;
    return std::filesystem::is_empty(runtime_ / "kelo-pdf-5" / "pipes", ignored) ||
           !std::filesystem::exists(runtime_ / "kelo-pdf-5" / "pipes");
  }

  std::filesystem::path document_;
  std::optional<PrivateDisplay> display_;
  std::filesystem::path runtime_;
  KeloTest::ScratchFolder home_{"kelo_peek_home_"};
  std::vector<std::unique_ptr<KeloTest::ScopedEnv>> env_;
  std::vector<pid_t> started_;
};

TEST_F(KeloPeekOracleTest, TheProgramsWindowFillsTheHostFollowsItsSizeAndEndsWithIt) {
  for (const bool programAttaches : {false, true}) {
    SCOPED_TRACE(programAttaches ? "the program attaches" : "the host attaches");
    const pid_t peek =
        StartPeek(programAttaches ? std::vector<std::string>{"--program-attaches"} : std::vector<std::string>{});
    ASSERT_GT(peek, 0);
    const auto embedded = Embedded();
    ASSERT_TRUE(embedded) << Tool("xwininfo", {"-root", "-tree"});
    const auto& [host, program] = *embedded;
    EXPECT_EQ(host.width, 800);
    EXPECT_EQ(host.height, 600);
    const auto programs = ChildrenOf(peek);
    ASSERT_EQ(programs.size(), 1u);

    Tool("xdotool", {"windowsize", host.id, "900", "700"});
    EXPECT_TRUE(WaitUntil([&] {
      const auto inside = Named(Children(host.id), kProgramPrefix);
      return inside && inside->width == 900 && inside->height == 700;
    })) << Tool("xwininfo", {"-id", host.id, "-tree"});

    ::kill(peek, SIGTERM);
    int status = -1;
    ASSERT_TRUE(WaitUntil([&] { return Ended(peek, &status); }));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    int programStatus = 0;
    EXPECT_TRUE(WaitUntil([&] { return Ended(programs[0], &programStatus); }, 2s));
    EXPECT_FALSE(WIFSIGNALED(programStatus)) << programStatus;  // 0 when kelo-peek collected it
    EXPECT_TRUE(PipesEmpty());
  }
}

TEST_F(KeloPeekOracleTest, TwoPreviewsRunTwoProgramsAndAKilledHostGivesTheWindowBack) {
  const pid_t first = StartPeek();
  const pid_t second = StartPeek({"--program-attaches"});
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  std::vector<std::pair<XWindow, XWindow>> shown;
  ASSERT_TRUE(WaitUntil([&] {
    shown.clear();
    for (const auto& host : Children("-root")) {
      if (host.name.rfind(kHostPrefix, 0) != 0) continue;
      if (const auto inside = Named(Children(host.id), kProgramPrefix)) shown.emplace_back(host, *inside);
    }
    return shown.size() == 2;
  })) << Tool("xwininfo", {"-root", "-tree"});
  EXPECT_NE(shown[0].second.id, shown[1].second.id);
  const auto firstPrograms = ChildrenOf(first);
  const auto secondPrograms = ChildrenOf(second);
  ASSERT_EQ(firstPrograms.size(), 1u);
  ASSERT_EQ(secondPrograms.size(), 1u);
  EXPECT_NE(firstPrograms[0], secondPrograms[0]);

  // Killed without a chance to let go: its windows' contents go back to the root, and each program
  // ends on its lost pipe, without a crash.
  for (pid_t peek : {first, second}) ::kill(peek, SIGKILL);
  for (pid_t peek : {first, second}) ASSERT_TRUE(WaitUntil([&] { return Ended(peek); }));
  for (const auto& [host, program] : shown) {
    EXPECT_TRUE(WaitUntil([&, id = program.id] {
      for (const auto& window : Children("-root"))
        if (window.id == id) return true;
      return Children("-root").empty();  // the program has gone already, window and all
    }));
  }
  for (pid_t program : {firstPrograms[0], secondPrograms[0]}) {
    int status = -1;
    EXPECT_TRUE(WaitUntil([&] { return Ended(program, &status); }, 5s));
    // Collected here, as the programs' parent went first: they ended by themselves, in order.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_TRUE(PipesEmpty());
}

// A file the program cannot show without a user's answer: its box opens inside kelo-peek's window,
// where the preview's user sees it, never as a window of its own.
struct BoxCase {
  const char* what;
  std::filesystem::path document;
  std::string box;  // the box's title
};

class KeloPeekBoxOracleTest : public KeloPeekOracleTest {
 protected:
  void SetUp() override {
    KeloPeekOracleTest::SetUp();
    if (IsSkipped()) return;
    {
      std::mt19937 bytes(175);
      std::ofstream file(damaged_, std::ios::binary);
      for (int i = 0; i < 4096; ++i) file.put(static_cast<char>(bytes()));
    }
    encrypted_ = KeloTest::SamplePath("enc-aes-128.pdf");
    KELO_REQUIRE_FILE(encrypted_);
  }

  std::vector<BoxCase> Cases() const {
    return {{"random bytes", damaged_, "Kelo PDF 5"}, {"a password", encrypted_, "Kelo PDF 5 - Document Password"}};
  }

  // kelo-peek's window once the box titled `box` is shown inside it; nothing after 20 s.
  std::optional<XWindow> HostWithBox(const std::string& box) {
    std::optional<XWindow> found;
    WaitUntil([&] {
      const auto host = Named(Children("-root"), "kelo-peek: ");
      if (!host) return false;
      for (const auto& window : Children(host->id)) {
        // The program's own window, inside too, may carry the same name: the box is the smaller.
        if (window.name == box && window.width < host->width &&
            Tool("xwininfo", {"-id", window.id}).find("IsViewable") != std::string::npos) {
          found = host;
          box_ = window.id;
          return true;
        }
      }
      return false;
    });
    return found;
  }

  KeloTest::ScratchFolder folder_{"kelo_peek_boxes_"};
  std::filesystem::path damaged_ = folder_.Path() / "Café.pdf";
  std::filesystem::path encrypted_;
  std::string box_;  // the box HostWithBox found, "0x…"
};

// The box waits for nobody once kelo-peek has gone: the program cancels it and ends.
TEST_F(KeloPeekBoxOracleTest, TheBoxOpensInsideTheHostAndAKilledHostEndsTheProgram) {
  for (const BoxCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    const pid_t peek = StartPeek({}, c.document);
    ASSERT_GT(peek, 0);
    const auto host = HostWithBox(c.box);
    ASSERT_TRUE(host) << Tool("xwininfo", {"-root", "-tree"});
    for (const auto& window : ShownTopLevels()) EXPECT_NE(window.name, c.box);
    // Over the banner, which stays until the document shows.
    EXPECT_GT(RedPixels(host->id), 200);
    const auto programs = ChildrenOf(peek);
    ASSERT_EQ(programs.size(), 1u);
    ::kill(peek, SIGKILL);
    ASSERT_TRUE(WaitUntil([&] { return Ended(peek); }));
    int status = -1;
    EXPECT_TRUE(WaitUntil([&] { return Ended(programs[0], &status); }));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(ShownTopLevels().empty()) << Tool("xwininfo", {"-root", "-tree"});
    EXPECT_TRUE(PipesEmpty());
  }
}

// Answered as a user answers it, with the keyboard: the password shows the document in the host;
// the damaged file's box, once confirmed, ends kelo-peek with status 1 and the program with it.
TEST_F(KeloPeekBoxOracleTest, TheBoxTakesTheKeyboardAndAFailedOpenEndsKeloPeekWithStatusOne) {
  if (!Platform::FindProgram("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  for (const BoxCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    const pid_t peek = StartPeek({}, c.document);
    ASSERT_GT(peek, 0);
    const auto host = HostWithBox(c.box);
    ASSERT_TRUE(host) << Tool("xwininfo", {"-root", "-tree"});
    const auto programs = ChildrenOf(peek);
    ASSERT_EQ(programs.size(), 1u);
    // The box has the keyboard once it is up: no window manager gives it.
    ASSERT_TRUE(WaitUntil([&] {
      return Tool("xdotool", {"getwindowfocus"}) == std::to_string(std::stoul(box_, nullptr, 16)) + "\n";
    })) << Tool("xdotool", {"getwindowfocus"});
    if (c.document == encrypted_) Tool("xdotool", {"type", "--delay", "20", "user"});
    Tool("xdotool", {"key", "Return"});
    int status = -1;
    if (c.document == encrypted_) {
      EXPECT_TRUE(WaitUntil([&] { return Named(Children(host->id), "Kelo PDF 5 - enc-aes-128").has_value(); }))
          << Tool("xwininfo", {"-root", "-tree"});
      ::kill(peek, SIGTERM);
      ASSERT_TRUE(WaitUntil([&] { return Ended(peek, &status); }));
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
      ASSERT_TRUE(WaitUntil([&] { return Ended(peek, &status); }));
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    }
    EXPECT_TRUE(WaitUntil([&] { return Ended(programs[0]); }));
    EXPECT_TRUE(PipesEmpty());
  }
}

// With no program to start, kelo-peek says so and ends with status 1 instead of showing its banner
// for ever; with the service, the service starts the program.
TEST_F(KeloPeekOracleTest, WithoutAProgramToStartKeloPeekEndsWithStatusOneAndTheServiceStartsIt) {
  KeloTest::ScratchFolder alone("kelo_peek_alone_");
  std::filesystem::copy_file(KELO_PEEK, alone.Path() / "kelo-peek");
  const struct {
    const char* what;
    std::filesystem::path peek;
    std::vector<std::string> options;
  } cases[] = {
      {"no program beside it", alone.Path() / "kelo-peek", {}},
      {"no conversion service on the bus", KELO_PEEK, {"--start=service"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeloTest::PrivateBus bus;  // no conversion service on it
    std::vector<std::string> arguments{document_.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const auto result = Platform::RunProgram(c.peek, arguments, {}, std::chrono::seconds(60));
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.errors.find("kelo-peek: " + document_.string() + ": the workspace program could not be started\n"),
              std::string::npos)
        << result.errors;
  }
  // The service starts the program from its own folder: a copy of it beside the program.
  KeloTest::ScratchFolder folder("kelo_peek_service_");
  const auto service = folder.Path() / "kelo-pdf-5-recaster";
  std::filesystem::copy_file(KELO_RECASTER, service);
  std::filesystem::create_symlink(KELO_PROGRAM, folder.Path() / "kelo-pdf-5");
  KeloTest::PrivateBus bus({{Common::RecasterBus::kService.busName, service}});
  const pid_t peek = StartPeek({"--start=service"});
  ASSERT_GT(peek, 0);
  EXPECT_TRUE(Embedded()) << Tool("xwininfo", {"-root", "-tree"});
  ::kill(peek, SIGTERM);
  EXPECT_TRUE(WaitUntil([&] { return Ended(peek); }));
  EXPECT_TRUE(WaitUntil([&] { return !Named(Children("-root"), "Kelo PDF 5 -"); }, 5s));
}

TEST(KeloPeekLineTest, WithoutAnX11DisplayNothingStarts) {
  KeloTest::ScopedEnv noDisplay("DISPLAY", "");
  const auto result = Platform::RunProgram(KELO_PEEK, {"/tmp/any.pdf"});
  EXPECT_EQ(result.exitStatus, 4);
  EXPECT_EQ(result.errors, "kelo-peek: /tmp/any.pdf: embedding needs an X11 display (Xwayland)\n");
  EXPECT_EQ(Platform::RunProgram(KELO_PEEK, {"/tmp/any.pdf", "--start=elsewhere"}).exitStatus, 2);
}

// The program's end of the pipe with the test as its client, off X11: the commands that need a
// window answer 0, a missing file E_FAIL, a close four zero bytes, and the program ends.
TEST(ProgramPipeOracleTest, TheRealProgramAnswersATestClientAndEndsOnClose) {
  const auto document = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(document);
  KeloTest::ScratchFolder home("kelo_pipe_home_");
  std::string pattern = "/tmp/kelo-pp-XXXXXX";
  ASSERT_TRUE(::mkdtemp(pattern.data()));
  KeloTest::ScopedEnv runtime("XDG_RUNTIME_DIR", pattern);
  KeloTest::ScopedEnv settings("KELO_PDF_HOME", home.Path().string());
  KeloTest::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
  for (const bool lose : {false, true}) {
    const std::wstring name = lose ? L"{LOST}" : L"{CLOSED}";
    const pid_t program =
        Spawn({KELO_PROGRAM, "-hideMode", "-empty", "-newInstance", "-startServerPipe", lose ? "{LOST}" : "{CLOSED}"});
    ASSERT_GT(program, 0);
    std::unique_ptr<Platform::SeqPacketSocket> client;
    ASSERT_TRUE(WaitUntil([&] {
      Platform::ErrorCode error = 0;
      client = Platform::SeqPacketSocket::Connect(Common::PipeSocketPath(name), error);
      return client != nullptr;
    }));
    const auto ask = [&client](Code code, std::vector<std::uint8_t> payload = {}) {
      std::vector<std::uint8_t> reply;
      if (!client->Write(PipeCommand::Build(true, code, std::move(payload))->Frame()) ||
          client->Read(reply, 20s) != Platform::SeqPacketSocket::ReadStatus::Frame)
        return std::vector<std::uint8_t>{};
      return reply;
    };
    using Bytes = std::vector<std::uint8_t>;
    ASSERT_TRUE(client->Write(Bytes{1, 14, 0, 0, 0}));  // too short: ignored
    EXPECT_EQ(ask(Code::GetMainWindow), (Bytes{0, 14, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ask(Code::AttachToParent, PipeCommand::Int32Payload(5)), (Bytes{0, 18, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(ask(Code::OpenDocument, PipeCommand::PathPayload(L"/no/such/file.pdf")),
              (Bytes{0, 11, 0, 0, 0, 4, 0, 0, 0, 0x05, 0x40, 0x00, 0x80}));
    EXPECT_EQ(ask(Code::OpenDocument, PipeCommand::PathPayload(Platform::FromPath(document))),
              (Bytes{0, 11, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
    // One client: a second finds nobody listening.
    Platform::ErrorCode error = 0;
    EXPECT_EQ(Platform::SeqPacketSocket::Connect(Common::PipeSocketPath(name), error), nullptr);
    if (lose) {
      client.reset();
    } else {
      EXPECT_EQ(ask(Code::CloseApplication), (Bytes{0, 17, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
    }
    int status = -1;
    EXPECT_TRUE(WaitUntil([&] { return Ended(program, &status); }));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
}

}  // namespace
}  // namespace kelo_peek_test
