/*
 * Runs the server side of the pipe on two threads. Start makes the listening socket on the
 * caller's thread, then Run trades it for one client and stays in Serve until reading ends, a
 * write fails or stop_ is set. stop_ tells a deliberate end from a lost client: Run and the
 * watcher call the port only while it is false. Both sockets change under clientLock_, so Stop can
 * cancel whichever one exists.
 */
#include "main/app/session/server_pipe.h"

#include <cstdio>

#include "common/pipe/pipe_socket_path.h"
#include "common/text_conversion.h"
#include "main/app/session/commands_manager.h"
#include "platform/ui/gui_thread.h"

namespace App {

namespace {

void Complain(const std::wstring& name, const char* what) {
  std::fprintf(stderr, "kelo-pdf-5: pipe %s: %s\n", Common::WideToUtf8(name).c_str(), what);
}

}  // namespace

ServerPipe::ServerPipe(std::wstring name, EmbeddingPort& port) : name_(std::move(name)), port_(port) {}

ServerPipe::~ServerPipe() { Stop(); }

bool ServerPipe::Start() {
  const std::filesystem::path path = Common::PipeSocketPath(name_);
  // Stands when the path is empty and Listen is not called, so that case reports that the socket
  // cannot be made.
  Platform::ErrorCode error = Platform::Error::InvalidParameter;
  if (!path.empty()) listener_ = Platform::SeqPacketSocket::Listen(path, error);
  if (!listener_) {
    Complain(name_, error == Platform::Error::AlreadyExists ? "another program listens under this name"
                                                            : "the socket cannot be made");
    port_.CloseApplication();
    return false;
  }
  thread_ = std::thread([this] { Run(); });
  return true;
}

void ServerPipe::Stop() {
  // Set before the lock is taken: if Stop gets in before Run stores the client, Run finds the flag
  // set and cancels the client itself.
  stop_ = true;
  {
    std::lock_guard lock(clientLock_);
    if (listener_) listener_->Cancel();
    if (client_) client_->Cancel();
  }
  if (!thread_.joinable()) return;
  // The thread may be waiting for the GUI thread (an open): its Send is refused, not deadlocked.
  if (Platform::Ui::GuiThread::IsCurrent()) {
    Platform::Ui::GuiThread::Join(thread_);
  } else {
    thread_.join();
  }
  // Joined last because Run assigns watch_; once thread_ has ended, it can no longer change.
  if (watch_.joinable()) watch_.join();
}

void ServerPipe::Run() {
  Platform::ErrorCode error = 0;
  auto client = listener_->Accept(error);
  {
    std::lock_guard lock(clientLock_);
    // One client only: the next one finds nobody listening.
    listener_.reset();
    client_ = std::move(client);
    if (client_ && stop_) client_->Cancel();
  }
  if (!client_) {
    if (!stop_) port_.CloseApplication();
    return;
  }
  // The captured reference stays good: client_ is not replaced after this, and Stop joins the
  // watcher before the members go.
  watch_ = std::thread([this, &client = *client_] {
    if (client.WaitUntilPeerGone() && !stop_) port_.ClientGone();
  });
  Serve(*client_);
  if (!stop_) port_.CloseApplication();
}

void ServerPipe::Serve(Platform::SeqPacketSocket& client) {
  CommandsManager commands(port_);
  std::vector<std::uint8_t> frame;
  using Status = Platform::SeqPacketSocket::ReadStatus;
  while (!stop_) {
    const Status status = client.Read(frame);
    if (status == Status::TooLong) {
      Complain(name_, "a frame over 4096 bytes was refused");
      continue;
    }
    if (status != Status::Frame) return;
    const auto command = Common::PipeCommand::Parse(frame);
    if (!command) {
      // A frame shorter than the header is dropped without a message.
      if (frame.size() >= Common::PipeCommand::kHeaderSize) Complain(name_, "a frame with a bad size was ignored");
      continue;
    }
    std::optional<Common::PipeCommand> reply;
    try {
      reply = commands.Execute(*command);
    } catch (const Platform::Ui::SendRefused&) {
      return;  // the program is stopping
    } catch (const std::exception& failure) {
      Complain(name_, failure.what());
      continue;
    }
    if (reply && !client.Write(reply->Frame())) return;
  }
}

}  // namespace App
