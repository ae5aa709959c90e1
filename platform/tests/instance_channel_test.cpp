// The pieces a running program is found and reached by: the named mutex, the local channel and
// the process handle, each across real processes (fork) where that is what they are for.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/child_process.h"
#include "platform/local_channel.h"
#include "platform/named_mutex.h"
#include "platform/process_handle.h"
#include "platform/runtime_folder.h"
#include "testing/scoped_env.h"

namespace instance_channel_test {
namespace {

using namespace std::chrono_literals;
using Platform::ChannelAnswer;
using Platform::ChannelMessage;
using Platform::LocalChannel;
using Platform::NamedMutex;
using Platform::ProcessHandle;

// A runtime folder of a short name, as the system's are: a socket's path has room for 107 bytes.
class ShortFolder {
 public:
  ShortFolder() {
    std::string pattern = "/tmp/kelo-run-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ShortFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class InstanceChannelTest : public ::testing::Test {
 protected:
  ShortFolder runtime_;
  KeloTest::ScopedEnv env_{"XDG_RUNTIME_DIR", runtime_.Path().string()};
};

// Runs `child` in a forked process that ends with its result; the parent gets the exit status.
template <typename Child>
int InChild(Child child) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(child());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(InstanceChannelTest, TheFirstOpenerHoldsTheMutexUntilItClosesOrDies) {
  Platform::ErrorCode error = 0;
  auto first = NamedMutex::Create("Kelo PDF 5", error);
  ASSERT_NE(first, nullptr) << error;
  // The lock file sits in the private runtime folder, under an escaped name.
  const auto lock = NamedMutex::LockPath("Kelo PDF 5");
  EXPECT_EQ(lock, runtime_.Path() / "kelo-pdf-5" / "Kelo%20PDF%205.lock");
  EXPECT_EQ(std::filesystem::status(lock.parent_path()).permissions(), std::filesystem::perms::owner_all);
  EXPECT_EQ(NamedMutex::Create("Kelo PDF 5", error), nullptr);
  EXPECT_EQ(error, Platform::Error::AlreadyExists);
  // Another process sees it held too.
  EXPECT_EQ(InChild([] {
              Platform::ErrorCode childError = 0;
              return NamedMutex::Create("Kelo PDF 5", childError) == nullptr &&
                             childError == Platform::Error::AlreadyExists
                         ? 0
                         : 1;
            }),
            0);
  first.reset();
  EXPECT_NE(NamedMutex::Create("Kelo PDF 5", error), nullptr);

  // A holder that dies without closing lets it go.
  EXPECT_EQ(InChild([] {
              Platform::ErrorCode childError = 0;
              auto held = NamedMutex::Create("other", childError);
              if (!held) return 1;
              std::abort();
            }),
            128 + SIGABRT);
  EXPECT_NE(NamedMutex::Create("other", error), nullptr) << error;
  EXPECT_EQ(NamedMutex::Create("", error), nullptr);
  EXPECT_EQ(error, Platform::Error::InvalidParameter);
}

TEST_F(InstanceChannelTest, MessagesAndAnswersTravelBothWaysBetweenProcesses) {
  Platform::ErrorCode error = 0;
  std::atomic<int> handled{0};
  auto channel = LocalChannel::Listen(
      "0x00010000",
      [&](const ChannelMessage& message) {
        ++handled;
        return ChannelAnswer{static_cast<std::int32_t>(message.kind) * 2, "got " + message.payload};
      },
      error);
  ASSERT_NE(channel, nullptr) << error;
  const auto socket = LocalChannel::SocketPath("0x00010000");
  struct stat status {};
  ASSERT_EQ(::stat(socket.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  const std::string path = "/tmp/d\xC3\xA9j\xC3\xA0 vu.pdf";  // UTF-8 as it comes
  const auto answer = LocalChannel::Send("0x00010000", {0x401, path}, 5s);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->result, 0x802);
  EXPECT_EQ(answer->payload, "got " + path);
  EXPECT_EQ(InChild([] {
              const auto childAnswer = LocalChannel::Send("0x00010000", {7, "from a child"}, 5s);
              return childAnswer && childAnswer->result == 14 && childAnswer->payload == "got from a child" ? 0 : 1;
            }),
            0);
  EXPECT_TRUE(LocalChannel::Answers("0x00010000"));
  EXPECT_FALSE(LocalChannel::Answers("0x00010002"));
  EXPECT_FALSE(LocalChannel::Send("0x00010002", {1, ""}, 1s));

  // A second listener cannot take a live name; a dead one's socket file is taken over.
  EXPECT_EQ(LocalChannel::Listen(
                "0x00010000", [](const ChannelMessage&) { return ChannelAnswer{}; }, error),
            nullptr);
  EXPECT_EQ(error, Platform::Error::AlreadyExists);
  channel.reset();
  EXPECT_FALSE(std::filesystem::exists(socket));
  EXPECT_EQ(handled, 2);
  EXPECT_EQ(InChild([] {
              Platform::ErrorCode childError = 0;
              auto left = LocalChannel::Listen(
                  "stale", [](const ChannelMessage&) { return ChannelAnswer{}; }, childError);
              if (!left) return 1;
              ::_exit(0);  // no destructor: the socket file stays behind
            }),
            0);
  EXPECT_TRUE(std::filesystem::exists(LocalChannel::SocketPath("stale")));
  auto taken = LocalChannel::Listen(
      "stale",
      [](const ChannelMessage&) {
        return ChannelAnswer{5, ""};
      },
      error);
  ASSERT_NE(taken, nullptr) << error;
  EXPECT_EQ(LocalChannel::Send("stale", {1, ""}, 5s)->result, 5);

  for (const char* bad : {"", "../escape", "a b", "a/b"}) {
    EXPECT_EQ(LocalChannel::Listen(
                  bad, [](const ChannelMessage&) { return ChannelAnswer{}; }, error),
              nullptr)
        << bad;
    EXPECT_EQ(error, Platform::Error::InvalidParameter) << bad;
  }
}

TEST_F(InstanceChannelTest, AStalledOrOversizedClientIsDroppedAndTheNextOneServed) {
  Platform::ErrorCode error = 0;
  auto channel = LocalChannel::Listen(
      "busy",
      [](const ChannelMessage& m) {
        return ChannelAnswer{1, m.payload};
      },
      error);
  ASSERT_NE(channel, nullptr);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const auto path = LocalChannel::SocketPath("busy");
  std::memcpy(address.sun_path, path.c_str(), path.native().size());
  // A frame that announces more than the channel takes: the connection ends without an answer.
  const int raw = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::connect(raw, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const std::uint32_t header[2] = {1, static_cast<std::uint32_t>(LocalChannel::MaxPayload + 1)};
  ASSERT_EQ(::send(raw, header, sizeof header, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof header));
  char byte = 0;
  EXPECT_EQ(::recv(raw, &byte, 1, 0), 0);
  ::close(raw);
  EXPECT_EQ(LocalChannel::Send("busy", {1, "next"}, 5s)->payload, "next");
  EXPECT_FALSE(LocalChannel::Send("busy", {1, std::string(LocalChannel::MaxPayload + 1, 'x')}, 5s));
}

TEST_F(InstanceChannelTest, AnotherUsersProcessIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
  Platform::ErrorCode error = 0;
  std::atomic<int> handled{0};
  auto channel = LocalChannel::Listen(
      "mine",
      [&](const ChannelMessage&) {
        ++handled;
        return ChannelAnswer{};
      },
      error);
  ASSERT_NE(channel, nullptr);
  // The socket folder is the owner's alone; open it up to show that the peer check holds alone.
  const auto path = LocalChannel::SocketPath("mine");
  for (const auto& opened : {path, path.parent_path(), runtime_.Path()})
    std::filesystem::permissions(opened, std::filesystem::perms::all);
  EXPECT_EQ(InChild([&] {
              if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 2;
              sockaddr_un address{};
              address.sun_family = AF_UNIX;
              std::memcpy(address.sun_path, path.c_str(), path.native().size());
              const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
              if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return 3;
              const std::uint32_t header[2] = {1, 0};
              ::send(fd, header, sizeof header, MSG_NOSIGNAL);
              char answer = 0;
              return ::recv(fd, &answer, 1, 0) <= 0 ? 0 : 1;  // closed without an answer
            }),
            0);
  EXPECT_EQ(handled, 0);
}

TEST_F(InstanceChannelTest, AProcessHandleTellsThisProgramFromAnotherWaitsAndEnds) {
  Platform::ChildProcess sleeper;
  const auto sleep = Platform::FindProgram("sleep");
  ASSERT_TRUE(sleep);
  ASSERT_EQ(sleeper.Start(*sleep, {"30"}, "/"), Platform::Error::Success);
  Platform::ErrorCode error = 0;
  auto other = ProcessHandle::Open(sleeper.ProcessId(), error);
  ASSERT_NE(other, nullptr) << error;
  EXPECT_FALSE(other->RunsThisProgram());

  // A forked copy runs this very program; it waits to be ended.
  const pid_t copy = ::fork();
  if (copy == 0) {
    for (;;) ::pause();
  }
  auto same = ProcessHandle::Open(static_cast<std::uint32_t>(copy), error);
  ASSERT_NE(same, nullptr);
  EXPECT_TRUE(same->RunsThisProgram());
  ProcessHandle* both[] = {same.get(), other.get()};
  EXPECT_FALSE(ProcessHandle::WaitAll(both, 50ms));
  EXPECT_EQ(same->Terminate(), Platform::Error::Success);
  EXPECT_EQ(other->Terminate(), Platform::Error::Success);
  EXPECT_TRUE(ProcessHandle::WaitAll(both, 10s));
  EXPECT_TRUE(same->HasEnded());
  int status = 0;
  ::waitpid(copy, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(ProcessHandle::Open(0, error), nullptr);
}

TEST(ProcessHandleTest, RequestEndSendsTheEndSignal) {
  const pid_t copy = ::fork();
  if (copy == 0) {
    for (;;) ::pause();
  }
  Platform::ErrorCode error = 0;
  auto handle = ProcessHandle::Open(static_cast<std::uint32_t>(copy), error);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->RequestEnd(), Platform::Error::Success);
  ProcessHandle* one[] = {handle.get()};
  EXPECT_TRUE(ProcessHandle::WaitAll(one, 10s));
  int status = 0;
  ::waitpid(copy, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

}  // namespace
}  // namespace instance_channel_test
