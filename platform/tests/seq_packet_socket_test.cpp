// The frame socket between real processes (fork): frames keep their bounds, over-long ones are
// refused, another user's process is kept out both ways, and Cancel frees a blocked thread.

#include "platform/seq_packet_socket.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <future>
#include <thread>

namespace seq_packet_socket_test {
namespace {

using namespace std::chrono_literals;
using Platform::SeqPacketSocket;
using Status = SeqPacketSocket::ReadStatus;

// Socket paths have room for 107 bytes: a short folder under /tmp, open to every user so that a
// process of another user can reach the socket when a test wants it to.
class SocketFolder {
 public:
  SocketFolder() {
    std::string pattern = "/tmp/kelo-sp-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
    ::chmod(path_.c_str(), 0777);
  }
  ~SocketFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::filesystem::path operator/(const char* name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Runs `child` in a forked process; the parent gets its exit status.
template <typename Child>
pid_t StartChild(Child child) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(child());
  return pid;
}

int WaitChild(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

constexpr uid_t kNobody = 65534;

TEST(SeqPacketSocketTest, FramesKeepTheirBoundsBetweenProcessesAndOverLongOnesAreRefused) {
  SocketFolder folder;
  const auto path = folder / "frames";
  Platform::ErrorCode error = 0;
  auto listener = SeqPacketSocket::Listen(path, error);
  ASSERT_NE(listener, nullptr) << error;
  const pid_t child = StartChild([&] {
    Platform::ErrorCode childError = 0;
    auto socket = SeqPacketSocket::Connect(path, childError);
    if (!socket) return 1;
    std::vector<std::uint8_t> big(SeqPacketSocket::MaxFrame, 0x5A);
    std::vector<std::uint8_t> tooBig(SeqPacketSocket::MaxFrame + 1, 0x11);
    // The socket itself refuses to send an over-long frame; the raw call gets one through.
    if (socket->Write(tooBig)) return 2;
    const std::uint8_t small[] = {1, 2, 3, 4, 5};
    if (!socket->Write(small, 5) || !socket->Write(big)) return 3;
    return 0;
  });
  Platform::ErrorCode acceptError = 0;
  auto server = listener->Accept(acceptError);
  ASSERT_NE(server, nullptr) << acceptError;
  EXPECT_EQ(server->PeerUid(), ::geteuid());
  std::vector<std::uint8_t> frame;
  ASSERT_EQ(server->Read(frame, 10s), Status::Frame);
  EXPECT_EQ(frame, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
  ASSERT_EQ(server->Read(frame, 10s), Status::Frame);
  EXPECT_EQ(frame.size(), SeqPacketSocket::MaxFrame);
  EXPECT_EQ(WaitChild(child), 0);
  // The child has gone: the next read says so.
  EXPECT_EQ(server->Read(frame, 10s), Status::Closed);
}

TEST(SeqPacketSocketTest, AnOverLongFrameIsDroppedAndTheNextStillArrives) {
  SocketFolder folder;
  const auto path = folder / "long";
  Platform::ErrorCode error = 0;
  auto listener = SeqPacketSocket::Listen(path, error);
  ASSERT_NE(listener, nullptr);
  // A peer that does not use this class can still send more than a frame may hold.
  const int raw = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::connect(raw, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  auto server = listener->Accept(error);
  ASSERT_NE(server, nullptr);
  const std::vector<std::uint8_t> tooLong(SeqPacketSocket::MaxFrame + 1, 0x11);
  ASSERT_EQ(::send(raw, tooLong.data(), tooLong.size(), 0), static_cast<ssize_t>(tooLong.size()));
  ASSERT_EQ(::send(raw, "abc", 3, 0), 3);
  std::vector<std::uint8_t> frame;
  EXPECT_EQ(server->Read(frame, 10s), Status::TooLong);
  EXPECT_TRUE(frame.empty());
  ASSERT_EQ(server->Read(frame, 10s), Status::Frame);
  EXPECT_EQ(frame, (std::vector<std::uint8_t>{'a', 'b', 'c'}));
  EXPECT_EQ(server->Read(frame, 10ms), Status::TimedOut);
  ::close(raw);
  EXPECT_EQ(server->Read(frame, 10s), Status::Closed);
}

TEST(SeqPacketSocketTest, ALiveListenerKeepsItsNameAndAStaleFileIsReplaced) {
  SocketFolder folder;
  const auto path = folder / "name";
  Platform::ErrorCode error = 0;
  auto first = SeqPacketSocket::Listen(path, error);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(SeqPacketSocket::Listen(path, error), nullptr);
  EXPECT_EQ(error, Platform::Error::AlreadyExists);
  // Finding the name taken reaches no accept: the first connection the listener takes is a client's.
  auto client = SeqPacketSocket::Connect(path, error);
  ASSERT_NE(client, nullptr);
  ASSERT_TRUE(client->Write(std::vector<std::uint8_t>{'h', 'i'}));
  auto accepted = first->Accept(error);
  ASSERT_NE(accepted, nullptr);
  std::vector<std::uint8_t> frame;
  EXPECT_EQ(accepted->Read(frame, 10s), SeqPacketSocket::ReadStatus::Frame);
  EXPECT_EQ(frame, (std::vector<std::uint8_t>{'h', 'i'}));
  // A listener that died leaves its file behind with nobody answering.
  const pid_t child = StartChild([&] {
    Platform::ErrorCode childError = 0;
    auto socket = SeqPacketSocket::Listen(folder / "stale", childError);
    ::_exit(socket ? 0 : 1);  // no destructor: the file stays
    return 1;
  });
  ASSERT_EQ(WaitChild(child), 0);
  ASSERT_TRUE(std::filesystem::exists(folder / "stale"));
  EXPECT_EQ(SeqPacketSocket::Connect(folder / "stale", error), nullptr);
  EXPECT_EQ(error, Platform::Error::FileNotFound);
  auto replaced = SeqPacketSocket::Listen(folder / "stale", error);
  EXPECT_NE(replaced, nullptr) << error;
  // A listener takes its file with it.
  first.reset();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(SeqPacketSocket::Connect(path, error), nullptr);
  EXPECT_EQ(error, Platform::Error::FileNotFound);
}

TEST(SeqPacketSocketTest, CancelEndsABlockedAcceptAndABlockedRead) {
  SocketFolder folder;
  Platform::ErrorCode error = 0;
  auto listener = SeqPacketSocket::Listen(folder / "cancel", error);
  ASSERT_NE(listener, nullptr);
  auto accepting = std::async(std::launch::async, [&] {
    Platform::ErrorCode acceptError = 0;
    return std::make_pair(listener->Accept(acceptError) == nullptr, acceptError);
  });
  listener->Cancel();
  const auto [none, why] = accepting.get();
  EXPECT_TRUE(none);
  EXPECT_EQ(why, Platform::Error::OperationAborted);

  auto second = SeqPacketSocket::Listen(folder / "cancel2", error);
  ASSERT_NE(second, nullptr);
  auto client = SeqPacketSocket::Connect(folder / "cancel2", error);
  ASSERT_NE(client, nullptr);
  auto reading = std::async(std::launch::async, [&] {
    std::vector<std::uint8_t> frame;
    return client->Read(frame);
  });
  client->Cancel();
  EXPECT_EQ(reading.get(), Status::Cancelled);
  // Later calls end at once as well.
  std::vector<std::uint8_t> frame;
  EXPECT_EQ(client->Read(frame), Status::Cancelled);
  EXPECT_FALSE(client->Write(frame));
}

// The watch on the peer reads nothing: a frame sent before the peer went is still there after.
TEST(SeqPacketSocketTest, APeerKilledOrClosedIsSeenWithoutReadingAndCancelEndsTheWait) {
  SocketFolder folder;
  const auto path = folder / "gone";
  Platform::ErrorCode error = 0;
  auto listener = SeqPacketSocket::Listen(path, error);
  ASSERT_NE(listener, nullptr);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = StartChild([&] {
    Platform::ErrorCode childError = 0;
    auto socket = SeqPacketSocket::Connect(path, childError);
    const std::uint8_t frame[] = {7, 8};
    if (!socket || !socket->Write(frame, 2)) return 1;
    const char done = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(ready[1], &done, 1);
    for (;;) ::pause();
  });
  auto server = listener->Accept(error);
  ASSERT_NE(server, nullptr);
  char done = 0;
  ASSERT_EQ(::read(ready[0], &done, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  auto watching = std::async(std::launch::async, [&] { return server->WaitUntilPeerGone(); });
  ::kill(child, SIGKILL);
  EXPECT_EQ(WaitChild(child), 128 + SIGKILL);
  EXPECT_TRUE(watching.get());
  std::vector<std::uint8_t> frame;
  ASSERT_EQ(server->Read(frame, 10s), Status::Frame);
  EXPECT_EQ(frame, (std::vector<std::uint8_t>{7, 8}));
  EXPECT_EQ(server->Read(frame, 10s), Status::Closed);

  // A peer still there: only Cancel ends the wait.
  auto client = SeqPacketSocket::Connect(path, error);
  ASSERT_NE(client, nullptr);
  auto accepted = listener->Accept(error);
  ASSERT_NE(accepted, nullptr);
  auto cancelled = std::async(std::launch::async, [&] { return accepted->WaitUntilPeerGone(); });
  accepted->Cancel();
  EXPECT_FALSE(cancelled.get());
}

TEST(SeqPacketSocketTest, AProcessOfAnotherUserIsKeptOutBothWays) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to start a process of another user";
  SocketFolder folder;
  Platform::ErrorCode error = 0;
  auto listener = SeqPacketSocket::Listen(folder / "guarded", error);
  ASSERT_NE(listener, nullptr);
  ::chmod((folder / "guarded").c_str(), 0777);
  // Another user connects: the listener drops it and goes on waiting for one of ours.
  const pid_t stranger = StartChild([&] {
    if (::setuid(kNobody) != 0) return 10;
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, (folder / "guarded").c_str());
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return 11;
    const std::uint8_t hello[9] = {};
    ::send(fd, hello, sizeof hello, MSG_NOSIGNAL);
    char byte = 0;
    // Dropped: the read sees the end (or a reset), never an answer.
    return ::recv(fd, &byte, 1, 0) <= 0 ? 0 : 12;
  });
  auto accepting = std::async(std::launch::async, [&] {
    Platform::ErrorCode acceptError = 0;
    return listener->Accept(acceptError);
  });
  EXPECT_EQ(WaitChild(stranger), 0);
  auto ours = SeqPacketSocket::Connect(folder / "guarded", error);
  ASSERT_NE(ours, nullptr);
  auto accepted = accepting.get();
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->PeerUid(), ::geteuid());

  // And a listener of another user is not connected to.
  int ready[2];
  int done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t strangeListener = StartChild([&] {
    if (::setuid(kNobody) != 0) return 10;
    Platform::ErrorCode childError = 0;
    auto theirs = SeqPacketSocket::Listen(folder / "theirs", childError);
    char flag = theirs ? 1 : 0;
    if (::write(ready[1], &flag, 1) != 1 || !theirs) return 11;
    return ::read(done[0], &flag, 1) == 1 ? 0 : 12;
  });
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  EXPECT_EQ(SeqPacketSocket::Connect(folder / "theirs", error), nullptr);
  EXPECT_EQ(error, Platform::Error::AccessDenied);
  ASSERT_EQ(::write(done[1], &byte, 1), 1);
  EXPECT_EQ(WaitChild(strangeListener), 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
}  // namespace seq_packet_socket_test
