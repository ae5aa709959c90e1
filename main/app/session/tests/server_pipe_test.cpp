// The program's end of a previewer's pipe, driven by a test client over the real socket: every
// frame the server must ignore leaves the connection serving, every command gets its reply, and
// the end of the client (or a close command) closes the application.

#include "main/app/session/server_pipe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

#include "common/pipe/pipe_command.h"
#include "common/pipe/pipe_socket_path.h"
#include "testing/scoped_env.h"

namespace server_pipe_test {
namespace {

using namespace std::chrono_literals;
using Common::PipeCommand;
using Platform::SeqPacketSocket;
using Bytes = std::vector<std::uint8_t>;
using Code = Common::PipeCommandCode;

class RecordingPort : public App::EmbeddingPort {
 public:
  std::int32_t OpenDocument(const std::wstring& path) override {
    Note(L"open " + path);
    // As an open whose message box waits for a user: only the client's loss ends it.
    if (path == L"/asks.pdf") WaitForGone();
    return path == L"/exists.pdf" ? 0 : static_cast<std::int32_t>(0x80004005);
  }
  std::int32_t ShowMaximized() override { return Note(L"show"), 0; }
  std::uint32_t MainWindow() override { return 0x00C0FFEE; }
  bool AttachToParent(std::uint32_t parent) override { return Note(L"attach " + std::to_wstring(parent)), true; }
  void ResizeWindow(std::int32_t width, std::int32_t height) override {
    Note(L"resize " + std::to_wstring(width) + L"x" + std::to_wstring(height));
  }
  void CloseApplication() override {
    std::lock_guard lock(mutex_);
    ++closes_;
    changed_.notify_all();
  }

  void ClientGone() override {
    std::lock_guard lock(mutex_);
    ++gone_;
    changed_.notify_all();
  }

  bool WaitForCall() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [this] { return !calls_.empty(); });
  }
  bool WaitForGone() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [this] { return gone_ > 0; });
  }
  bool WaitForClose() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [this] { return closes_ > 0; });
  }
  int Closes() {
    std::lock_guard lock(mutex_);
    return closes_;
  }
  std::vector<std::wstring> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void Note(const std::wstring& call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    changed_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::wstring> calls_;
  int closes_ = 0;
  int gone_ = 0;
};

class ServerPipeTest : public ::testing::Test {
 protected:
  ServerPipeTest() {
    std::string pattern = "/tmp/kelo-pipe-XXXXXX";
    if (::mkdtemp(pattern.data())) folder_ = pattern;
    env_.emplace("XDG_RUNTIME_DIR", folder_.string());
  }
  ~ServerPipeTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::unique_ptr<SeqPacketSocket> Connect(const wchar_t* name) {
    Platform::ErrorCode error = 0;
    return SeqPacketSocket::Connect(Common::PipeSocketPath(name), error);
  }

  // The reply to `frame`, or nothing when none came.
  static std::optional<PipeCommand> Ask(SeqPacketSocket& client, const Bytes& frame) {
    if (!client.Write(frame)) return std::nullopt;
    Bytes reply;
    if (client.Read(reply, 10s) != SeqPacketSocket::ReadStatus::Frame) return std::nullopt;
    return PipeCommand::Parse(reply);
  }

  static Bytes Frame(Code code, Bytes payload = {}) {
    return PipeCommand::Build(true, code, std::move(payload))->Frame();
  }

  std::filesystem::path folder_;
  std::optional<KeloTest::ScopedEnv> env_;
  RecordingPort port_;
};

TEST_F(ServerPipeTest, FramesToIgnoreLeaveTheConnectionServingAndEachCommandIsAnswered) {
  App::ServerPipe server(L"{TABLE}", port_);
  ASSERT_TRUE(server.Start());
  auto client = Connect(L"{TABLE}");
  ASSERT_NE(client, nullptr);
  const Bytes window = Frame(Code::GetMainWindow);
  struct Case {
    const char* what;
    Bytes frame;
    std::optional<Bytes> reply;  // none: ignored, the next GetMainWindow answers first
  };
  Bytes resize = PipeCommand::Int32Payload(900);
  const Bytes height = PipeCommand::Int32Payload(700);
  resize.insert(resize.end(), height.begin(), height.end());
  const Case cases[] = {
      {"a 5-byte frame", {1, 14, 0, 0, 0}, std::nullopt},
      {"an unknown code", Frame(static_cast<Code>(12)), std::nullopt},
      {"a size beyond the frame", {1, 14, 0, 0, 0, 9, 0, 0, 0, 1}, std::nullopt},
      {"a negative size", {1, 14, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, std::nullopt},
      {"a path without its NUL", Frame(Code::OpenDocument, {'/', 0, 'a', 0}), std::nullopt},
      {"an attach cut short", Frame(Code::AttachToParent, {1, 2, 3}), std::nullopt},
      {"a resize cut short", Frame(Code::ResizeWindow, {1, 2, 3, 4}), std::nullopt},
      {"a resize: never answered", Frame(Code::ResizeWindow, resize), std::nullopt},
      {"the main window", window, Bytes{0, 14, 0, 0, 0, 4, 0, 0, 0, 0xEE, 0xFF, 0xC0, 0x00}},
      {"an open that works", Frame(Code::OpenDocument, PipeCommand::PathPayload(L"/exists.pdf")),
       Bytes{0, 11, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}},
      {"a missing file", Frame(Code::OpenDocument, PipeCommand::PathPayload(L"/missing.pdf")),
       Bytes{0, 11, 0, 0, 0, 4, 0, 0, 0, 0x05, 0x40, 0x00, 0x80}},
      {"show maximised", Frame(Code::ShowMaximized), Bytes{0, 13, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}},
      {"attach", Frame(Code::AttachToParent, PipeCommand::Int32Payload(77)), Bytes{0, 18, 0, 0, 0, 1, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    if (c.reply) {
      const auto reply = Ask(*client, c.frame);
      ASSERT_TRUE(reply) << c.what;
      EXPECT_EQ(reply->Frame(), *c.reply) << c.what;
    } else {
      ASSERT_TRUE(client->Write(c.frame)) << c.what;
      const auto reply = Ask(*client, window);
      ASSERT_TRUE(reply) << c.what;
      EXPECT_TRUE(reply->Is(Code::GetMainWindow)) << c.what;
    }
  }
  EXPECT_EQ(port_.Calls(), (std::vector<std::wstring>{L"resize 900x700", L"open /exists.pdf", L"open /missing.pdf",
                                                      L"show", L"attach 77"}));
  EXPECT_EQ(port_.Closes(), 0);
}

TEST_F(ServerPipeTest, CloseAnswersFourZeroBytesAndClosesTheApplication) {
  App::ServerPipe server(L"{CLOSE}", port_);
  ASSERT_TRUE(server.Start());
  auto client = Connect(L"{CLOSE}");
  ASSERT_NE(client, nullptr);
  const auto reply = Ask(*client, PipeCommand::Build(false, Code::CloseApplication)->Frame());
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->Frame(), (Bytes{0, 17, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(port_.WaitForClose());
}

TEST_F(ServerPipeTest, ASecondClientIsRefusedAndTheLostFirstClosesTheApplication) {
  App::ServerPipe server(L"{ONE}", port_);
  ASSERT_TRUE(server.Start());
  auto first = Connect(L"{ONE}");
  ASSERT_NE(first, nullptr);
  // Served once: the listener is gone by the time the first reply comes.
  ASSERT_TRUE(Ask(*first, Frame(Code::GetMainWindow)));
  EXPECT_EQ(Connect(L"{ONE}"), nullptr);
  EXPECT_EQ(port_.Closes(), 0);
  first.reset();
  EXPECT_TRUE(port_.WaitForClose());
  EXPECT_FALSE(std::filesystem::exists(Common::PipeSocketPath(L"{ONE}")));
}

TEST_F(ServerPipeTest, AClientLostWhileACommandRunsIsToldAtOnceAndThenClosesTheApplication) {
  App::ServerPipe server(L"{GONE}", port_);
  ASSERT_TRUE(server.Start());
  auto client = Connect(L"{GONE}");
  ASSERT_NE(client, nullptr);
  ASSERT_TRUE(client->Write(Frame(Code::OpenDocument, PipeCommand::PathPayload(L"/asks.pdf"))));
  ASSERT_TRUE(port_.WaitForCall());
  client.reset();
  EXPECT_TRUE(port_.WaitForGone());
  EXPECT_TRUE(port_.WaitForClose());
  EXPECT_EQ(port_.Calls(), (std::vector<std::wstring>{L"open /asks.pdf"}));
}

TEST_F(ServerPipeTest, ALiveNameIsRefusedAndABadNameClosesTheApplication) {
  App::ServerPipe first(L"{TAKEN}", port_);
  ASSERT_TRUE(first.Start());
  RecordingPort other;
  App::ServerPipe second(L"{TAKEN}", other);
  EXPECT_FALSE(second.Start());
  EXPECT_EQ(other.Closes(), 1);
  for (const wchar_t* bad : {L"../escape", L".hidden", L"a/b", L""}) {
    RecordingPort port;
    App::ServerPipe server(bad, port);
    EXPECT_FALSE(server.Start()) << Common::PipeSocketPath(bad);
    EXPECT_EQ(port.Closes(), 1);
  }
  EXPECT_EQ(port_.Closes(), 0);
  // Stop ends the wait for a client that never comes, without closing the application.
  first.Stop();
  EXPECT_EQ(port_.Closes(), 0);
}

TEST_F(ServerPipeTest, AnOverLongFrameIsRefusedAndStopEndsABlockedRead) {
  App::ServerPipe server(L"{LONG}", port_);
  ASSERT_TRUE(server.Start());
  const int raw = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = Common::PipeSocketPath(L"{LONG}").string();
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::connect(raw, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  Bytes tooLong = PipeCommand::Build(true, Code::OpenDocument, PipeCommand::PathPayload(L"/exists.pdf"))->Frame();
  tooLong.resize(5000, 0);
  ASSERT_EQ(::send(raw, tooLong.data(), tooLong.size(), 0), static_cast<ssize_t>(tooLong.size()));
  const Bytes window = Frame(Code::GetMainWindow);
  ASSERT_EQ(::send(raw, window.data(), window.size(), 0), static_cast<ssize_t>(window.size()));
  std::uint8_t reply[64];
  EXPECT_EQ(::recv(raw, reply, sizeof reply, 0), 13);
  EXPECT_EQ(reply[1], 14);
  EXPECT_TRUE(port_.Calls().empty());
  server.Stop();
  EXPECT_EQ(port_.Closes(), 0);
  ::close(raw);
}

}  // namespace
}  // namespace server_pipe_test
