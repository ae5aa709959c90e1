#include "previewers/core/client_manager.h"

#include <cstdio>
#include <random>

#include "common/pipe/pipe_socket_path.h"
#include "common/text_conversion.h"
#include "platform/ui/gui_thread.h"
#include "previewers/core/command_manager.h"

namespace Previewer {

namespace {

using Status = Platform::SeqPacketSocket::ReadStatus;
using Code = Common::PipeCommandCode;

// How often a program that has not made its socket yet is looked for again.
constexpr std::chrono::milliseconds kConnectRetry{50};

void JoinFromAnyThread(std::thread& thread) {
  if (!thread.joinable() || thread.get_id() == std::this_thread::get_id()) return;
  // A hook of the setup thread may be waiting for the GUI thread: its Send is refused then.
  if (Platform::Ui::GuiThread::IsCurrent()) {
    Platform::Ui::GuiThread::Join(thread);
  } else {
    thread.join();
  }
}

}  // namespace

ClientManager::ClientManager(std::uint32_t hostWindow, std::wstring documentPath, Road road, Starter starter,
                             Hooks hooks)
    : hostWindow_(hostWindow),
      road_(road),
      starter_(std::move(starter)),
      hooks_(std::move(hooks)),
      documentPath_(std::move(documentPath)) {}

ClientManager::~ClientManager() { Close(); }

std::wstring ClientManager::CreatePipeName() {
  try {
    std::random_device random;
    std::uint8_t bytes[16];
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    // A version-4 identifier, in the registry's form.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    wchar_t text[40];
    std::swprintf(text, 40, L"{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
  } catch (const std::exception&) {
    return L"DefaultPipeName";
  }
}

std::vector<std::string> ClientManager::CommandLine(const std::wstring& pipeName) {
  return {"-hideMode", "-empty", "-newInstance", "-startServerPipe", Common::WideToUtf8(pipeName)};
}

std::wstring ClientManager::PipeName() const {
  std::lock_guard lock(lock_);
  return pipeName_;
}

std::wstring ClientManager::GetDocumentPath() const {
  std::lock_guard lock(lock_);
  return documentPath_;
}

ClientManager::State ClientManager::CurrentState() const {
  std::lock_guard lock(lock_);
  return state_;
}

ClientManager::State ClientManager::WaitFor(State state, std::chrono::milliseconds limit) const {
  std::unique_lock lock(lock_);
  changed_.wait_for(lock, limit, [&] {
    return state_ == state || state_ == State::StartFailed || state_ == State::GaveUp || state_ == State::Stopped ||
           state_ == State::Closed || (state == State::Connected && state_ == State::Shown);
  });
  return state_;
}

void ClientManager::SetState(State state) {
  {
    std::lock_guard lock(lock_);
    if (state_ == State::Closed) return;
    state_ = state;
  }
  changed_.notify_all();
}

void ClientManager::Start() {
  if (pipeThread_.joinable()) return;
  pipeThread_ = std::thread([this] { PipeThread(); });
}

void ClientManager::PipeThread() {
  const std::wstring name = CreatePipeName();
  {
    std::lock_guard lock(lock_);
    pipeName_ = name;
  }
  SetState(State::Starting);
  if (!starter_ || !starter_(CommandLine(name))) {
    SetState(State::StartFailed);
    incoming_.Close();
    if (hooks_.failed) hooks_.failed();
    return;
  }
  SetState(State::Connecting);
  auto socket = ConnectToProgram();
  if (!socket) {
    SetState(State::GaveUp);
    incoming_.Close();
    bool closing = false;
    {
      std::lock_guard lock(lock_);
      closing = closing_;
    }
    if (!closing && hooks_.failed) hooks_.failed();
    return;
  }
  {
    std::lock_guard lock(lock_);
    if (closing_) socket->Cancel();
    socket_ = socket.get();
  }
  SetState(State::Connected);
  setupThread_ = std::thread([this] { SetupThread(); });
  Serve(*socket);
  {
    std::lock_guard lock(lock_);
    socket_ = nullptr;
  }
  // Closing the socket is what ends the program: it sees its client gone.
  socket.reset();
  incoming_.Close();
  outgoing_.Close();
}

std::unique_ptr<Platform::SeqPacketSocket> ClientManager::ConnectToProgram() {
  const std::filesystem::path path = Common::PipeSocketPath(PipeName());
  if (path.empty()) return nullptr;
  const auto deadline = std::chrono::steady_clock::now() + kConnectWait;
  std::unique_lock lock(lock_);
  while (!closing_) {
    lock.unlock();
    Platform::ErrorCode error = 0;
    auto socket = Platform::SeqPacketSocket::Connect(path, error);
    if (socket) return socket;
    lock.lock();
    if (changed_.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + kConnectRetry),
                            [this] { return closing_; }))
      break;
    if (std::chrono::steady_clock::now() >= deadline) break;
  }
  return nullptr;
}

void ClientManager::Serve(Platform::SeqPacketSocket& socket) {
  std::vector<std::uint8_t> reply;
  for (;;) {
    auto command = outgoing_.Pop();
    // The close command is never written: ending the connection ends the program.
    if (!command || command->Is(Code::CloseApplication)) return;
    if (!socket.Write(command->Frame())) return;
    if (!command->NeedsReply()) continue;
    const Status status = socket.Read(reply, CommandManager::ReplyWait(*command));
    auto parsed = status == Status::Frame ? Common::PipeCommand::Parse(reply) : std::nullopt;
    // The waiting caller always gets an answer, empty when none came.
    incoming_.Push(parsed ? std::move(*parsed) : Common::PipeCommand());
    // A reply that did not come in time would answer the next command: the connection ends.
    if (status != Status::Frame) return;
  }
}

void ClientManager::SetupThread() {
  CommandManager commands(outgoing_, incoming_);
  const auto known = [this](std::uint32_t window) {
    mainWindow_ = window;
    return !hooks_.windowKnown || hooks_.windowKnown(window);
  };
  // The window is in the host before the open, so that the boxes the open may show (a password,
  // a damaged file) open inside the host too.
  const std::uint32_t window = commands.GetMainWindow();
  if (window == 0) return Fail();
  if (road_ == Road::HostAttaches) {
    if (!known(window)) return Fail();
  } else {
    mainWindow_ = window;
    if (!commands.AttachToParent(hostWindow_) || !known(window)) return Fail();
  }
  if (commands.OpenDocument(GetDocumentPath()) < 0) return Fail();
  // No answer: the program has gone.
  if (commands.ShowMaximized() < 0) return Fail();
  {
    std::lock_guard lock(lock_);
    if (closing_) return;
  }
  SetState(State::Shown);
  if (hooks_.shown) hooks_.shown();
}

void ClientManager::Fail() {
  {
    std::lock_guard lock(lock_);
    // A close on its way stops the sequence too; that is no failure.
    if (closing_) return;
  }
  SetState(State::Stopped);
  if (hooks_.failed) hooks_.failed();
}

void ClientManager::Resize(std::int32_t width, std::int32_t height) {
  if (road_ != Road::ProgramAttaches || mainWindow_ == 0) return;
  CommandManager(outgoing_, incoming_).ResizeWindow(width, height);
}

void ClientManager::Close() {
  {
    std::lock_guard lock(lock_);
    if (closing_) return;
    closing_ = true;
  }
  changed_.notify_all();
  if (mainWindow_ != 0 && hooks_.release) hooks_.release(mainWindow_);
  CommandManager(outgoing_, incoming_).CloseApplication();
  {
    std::lock_guard lock(lock_);
    // A reply that the setup thread waits for will not come now.
    if (socket_) socket_->Cancel();
  }
  incoming_.Close();
  JoinFromAnyThread(pipeThread_);
  JoinFromAnyThread(setupThread_);
  {
    std::lock_guard lock(lock_);
    state_ = State::Closed;
  }
  changed_.notify_all();
}

}  // namespace Previewer
