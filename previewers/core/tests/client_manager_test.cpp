// The previewer's side of the pipe against a stand-in for the program: a thread that listens where
// the program would and records every frame. Each road sends its commands in its own order, the
// close is never written, replies that do not come give the commands' defaults, and Close ends
// every thread in every state.

#include "previewers/core/client_manager.h"

#include <gtest/gtest.h>

#include <future>

#include "common/pipe/pipe_socket_path.h"
#include "common/text_conversion.h"
#include "previewers/core/command_manager.h"
#include "testing/scoped_env.h"

namespace client_manager_test {
namespace {

using namespace std::chrono_literals;
using Common::PipeCommand;
using Platform::SeqPacketSocket;
using Previewer::ClientManager;
using Code = Common::PipeCommandCode;
using State = ClientManager::State;

class RuntimeFolder {
 public:
  RuntimeFolder() {
    std::string pattern = "/tmp/kelo-cm-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
    env_.emplace("XDG_RUNTIME_DIR", path_.string());
  }
  ~RuntimeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path path_;
  std::optional<KeloTest::ScopedEnv> env_;
};

// Listens under the name of the command line it is started with; answers as the program does,
// or not at all once `answers` frames have been answered.
class FakeProgram {
 public:
  // `openResult` answers every OpenDocument.
  explicit FakeProgram(int answers = 1000, std::int32_t openResult = 0) : answers_(answers), openResult_(openResult) {}
  ~FakeProgram() {
    if (listener_) listener_->Cancel();
    if (thread_.joinable()) thread_.join();
  }

  bool Start(const std::vector<std::string>& arguments) {
    arguments_ = arguments;
    Platform::ErrorCode error = 0;
    listener_ = SeqPacketSocket::Listen(Common::PipeSocketPath(Common::Utf8ToWide(arguments.back())), error);
    if (!listener_) return false;
    thread_ = std::thread([this] { Serve(); });
    return true;
  }

  // The codes received until the client went.
  std::vector<std::int32_t> Codes() {
    if (thread_.joinable()) thread_.join();
    return codes_;
  }
  std::vector<PipeCommand> Frames() {
    if (thread_.joinable()) thread_.join();
    return frames_;
  }
  const std::vector<std::string>& Arguments() const { return arguments_; }

 private:
  void Serve() {
    Platform::ErrorCode error = 0;
    auto client = listener_->Accept(error);
    if (!client) return;
    std::vector<std::uint8_t> frame;
    while (client->Read(frame) == SeqPacketSocket::ReadStatus::Frame) {
      const auto command = PipeCommand::Parse(frame);
      if (!command) continue;
      codes_.push_back(command->Code());
      frames_.push_back(*command);
      if (!command->NeedsReply() || answers_-- <= 0) continue;
      std::vector<std::uint8_t> payload = PipeCommand::Int32Payload(0);
      if (command->Is(Code::GetMainWindow)) payload = PipeCommand::Int32Payload(0x1234);
      if (command->Is(Code::AttachToParent)) payload = {1};
      if (command->Is(Code::OpenDocument)) payload = PipeCommand::Int32Payload(openResult_);
      client->Write(PipeCommand::Build(false, command->Code(), payload)->Frame());
    }
  }

  int answers_;
  std::int32_t openResult_;
  std::vector<std::string> arguments_;
  std::unique_ptr<SeqPacketSocket> listener_;
  std::thread thread_;
  std::vector<std::int32_t> codes_;
  std::vector<PipeCommand> frames_;
};

TEST(ClientManagerTest, EachRoadSendsItsCommandsInItsOrderAndTheCloseIsNeverWritten) {
  RuntimeFolder runtime;
  struct Case {
    ClientManager::Road road;
    std::vector<std::int32_t> codes;
  };
  const Case cases[] = {
      {ClientManager::Road::HostAttaches, {14, 11, 13}},
      {ClientManager::Road::ProgramAttaches, {14, 18, 11, 13}},
  };
  for (const Case& c : cases) {
    FakeProgram program;
    std::vector<std::uint32_t> known;
    ClientManager::Hooks hooks;
    hooks.windowKnown = [&known](std::uint32_t window) { return known.push_back(window), true; };
    std::promise<void> shown;
    hooks.shown = [&shown] { shown.set_value(); };
    std::vector<std::uint32_t> released;
    hooks.release = [&released](std::uint32_t window) { released.push_back(window); };
    ClientManager client(
        0x77, L"/tmp/a.pdf", c.road,
        [&](const std::vector<std::string>& arguments) { return program.Start(arguments); }, hooks);
    client.Start();
    ASSERT_EQ(shown.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_EQ(client.CurrentState(), State::Shown);
    EXPECT_EQ(client.MainWindow(), 0x1234u);
    client.Close();
    EXPECT_EQ(program.Codes(), c.codes);
    EXPECT_EQ(known, std::vector<std::uint32_t>{0x1234});
    EXPECT_EQ(released, std::vector<std::uint32_t>{0x1234});
    const auto frames = program.Frames();
    for (const auto& frame : frames) {
      if (frame.Is(Code::OpenDocument)) {
        EXPECT_EQ(PipeCommand::PathOfPayload(frame.Payload()), L"/tmp/a.pdf");
      }
      if (frame.Is(Code::AttachToParent)) {
        EXPECT_EQ(frame.Int32At(0), 0x77);
      }
    }
    // The program gets the embedding switches and a fresh name of the registry's form.
    const auto& arguments = program.Arguments();
    ASSERT_EQ(arguments.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(arguments.begin(), arguments.end() - 1),
              (std::vector<std::string>{"-hideMode", "-empty", "-newInstance", "-startServerPipe"}));
    EXPECT_EQ(arguments.back().size(), 38u);
    EXPECT_EQ(arguments.back().front(), '{');
  }
}

TEST(ClientManagerTest, AProgramThatStopsAnsweringGivesTheDefaultsAndEndsTheConnection) {
  RuntimeFolder runtime;
  Common::CommandQueue outgoing;
  Common::CommandQueue incoming;
  Previewer::CommandManager commands(outgoing, incoming);
  // Replies that never come: the queue is closed, as the pipe thread closes it when it ends.
  incoming.Close();
  EXPECT_EQ(commands.OpenDocument(L"/a.pdf"), 0);
  EXPECT_EQ(commands.ShowMaximized(), Previewer::CommandManager::kFail);
  EXPECT_EQ(commands.GetMainWindow(), 0u);
  EXPECT_FALSE(commands.AttachToParent(5));
  // A path longer than a frame holds is not sent.
  EXPECT_EQ(commands.OpenDocument(std::wstring(2043, L'a')), Previewer::CommandManager::kFail);
  EXPECT_EQ(outgoing.Size(), 4u);

  // The first command goes unanswered: the setup stops there.
  FakeProgram program(0);
  ClientManager::Hooks hooks;
  bool known = false;
  hooks.windowKnown = [&known](std::uint32_t) { return known = true; };
  ClientManager client(
      1, L"/a.pdf", ClientManager::Road::HostAttaches,
      [&](const std::vector<std::string>& arguments) { return program.Start(arguments); }, hooks);
  client.Start();
  EXPECT_EQ(client.WaitFor(State::Connected, 10s), State::Connected);
  client.Close();
  EXPECT_FALSE(known);
  EXPECT_EQ(client.CurrentState(), State::Closed);
}

// A preview that cannot be shown says so once, whichever step failed; one closed first does not.
TEST(ClientManagerTest, APreviewThatCannotBeShownIsReportedOnce) {
  RuntimeFolder runtime;
  constexpr std::int32_t kRefused = static_cast<std::int32_t>(0x80004005u);
  struct Case {
    const char* name;
    bool starts;
    std::int32_t openResult;
    State expected;
  };
  const Case cases[] = {
      {"the program does not start", false, 0, State::StartFailed},
      {"the document is refused", true, kRefused, State::Stopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto road : {ClientManager::Road::HostAttaches, ClientManager::Road::ProgramAttaches}) {
      FakeProgram program(1000, c.openResult);
      std::promise<void> failed;
      int failures = 0;
      ClientManager::Hooks hooks;
      hooks.failed = [&] {
        if (++failures == 1) failed.set_value();
      };
      bool shown = false;
      hooks.shown = [&shown] { shown = true; };
      ClientManager client(
          1, L"/a.pdf", road,
          [&](const std::vector<std::string>& arguments) { return c.starts && program.Start(arguments); }, hooks);
      client.Start();
      ASSERT_EQ(failed.get_future().wait_for(10s), std::future_status::ready);
      EXPECT_EQ(client.CurrentState(), c.expected);
      client.Close();
      EXPECT_EQ(failures, 1);
      EXPECT_FALSE(shown);
    }
  }
  // Closed while it connects: no failure to report.
  int failures = 0;
  ClientManager::Hooks hooks;
  hooks.failed = [&failures] { ++failures; };
  ClientManager client(
      1, L"/a.pdf", ClientManager::Road::HostAttaches, [](const std::vector<std::string>&) { return true; }, hooks);
  client.Start();
  EXPECT_EQ(client.WaitFor(State::Connecting, 10s), State::Connecting);
  client.Close();
  EXPECT_EQ(failures, 0);
}

TEST(ClientManagerTest, CloseEndsEveryThreadWhetherTheStartFailedOrTheProgramNeverCame) {
  RuntimeFolder runtime;
  {
    ClientManager client(1, L"/a.pdf", ClientManager::Road::HostAttaches,
                         [](const std::vector<std::string>&) { return false; }, {});
    client.Start();
    EXPECT_EQ(client.WaitFor(State::Connected, 10s), State::StartFailed);
    client.Close();
  }
  {
    // Started, but it never makes its socket: Close does not wait for the thirty seconds.
    ClientManager client(1, L"/a.pdf", ClientManager::Road::HostAttaches,
                         [](const std::vector<std::string>&) { return true; }, {});
    client.Start();
    EXPECT_EQ(client.WaitFor(State::Connecting, 10s), State::Connecting);
    const auto before = std::chrono::steady_clock::now();
    client.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - before, ClientManager::kConnectWait);
  }
}

TEST(ClientManagerTest, ResizesGoOutOnlyOnTheProgramsRoadAndOnceTheWindowIsKnown) {
  RuntimeFolder runtime;
  FakeProgram program;
  std::promise<void> shown;
  ClientManager::Hooks hooks;
  hooks.shown = [&shown] { shown.set_value(); };
  ClientManager client(
      1, L"/a.pdf", ClientManager::Road::ProgramAttaches,
      [&](const std::vector<std::string>& arguments) { return program.Start(arguments); }, hooks);
  client.Resize(10, 10);  // not started yet: nothing to resize
  client.Start();
  ASSERT_EQ(shown.get_future().wait_for(10s), std::future_status::ready);
  client.Resize(900, 700);
  client.Close();
  const auto frames = program.Frames();
  ASSERT_FALSE(frames.empty());
  // Either the resize went out before the close, or not at all; never the early one.
  for (const auto& frame : frames) {
    if (!frame.Is(Code::ResizeWindow)) continue;
    EXPECT_EQ(frame.Int32At(0), 900);
    EXPECT_EQ(frame.Int32At(4), 700);
  }
}

TEST(ClientManagerTest, PipeNamesAreFreshAndOfTheRegistrysForm) {
  const std::wstring first = ClientManager::CreatePipeName();
  const std::wstring second = ClientManager::CreatePipeName();
  EXPECT_NE(first, second);
  ASSERT_EQ(first.size(), 38u);
  for (std::size_t i : {9u, 14u, 19u, 24u}) EXPECT_EQ(first[i], L'-');
  EXPECT_EQ(first[15], L'4');
  EXPECT_FALSE(Common::PipeSocketPath(first).empty() && std::getenv("XDG_RUNTIME_DIR"));
}

}  // namespace
}  // namespace client_manager_test
