#pragma once
// One preview's private instance of the workspace program: makes a fresh pipe name, has the
// program started in embedding mode with it, connects (giving up after kConnectWait), and runs the
// setup sequence that puts the program's window into the host's and opens the document. The pipe
// thread is the only one that touches the socket; the setup thread sends the commands that expect
// replies. Close hides and lets go of the program's window, ends the pipe (which ends the program)
// and joins both threads.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/pipe/command_queue.h"
#include "platform/seq_packet_socket.h"

namespace Previewer {

class ClientManager {
 public:
  static constexpr std::chrono::seconds kConnectWait{30};

  // Who puts the program's window into the host's: the previewer or the program on request. Either
  // way the window is in the host before the document opens (window, attach, open, show), so that
  // what the open asks of the user is asked inside the host.
  enum class Road { HostAttaches, ProgramAttaches };

  // Stopped: the program answered, but the sequence could not be finished (no window, no attach,
  // the document not opened).
  enum class State { Idle, Starting, StartFailed, Connecting, GaveUp, Connected, Shown, Stopped, Closed };

  // Has the program started with these arguments; true when the request succeeded.
  using Starter = std::function<bool(const std::vector<std::string>& arguments)>;

  struct Hooks {
    // Setup thread, once the program's window is known: the host embeds it (HostAttaches) or keeps
    // it from going down with the host (ProgramAttaches); false stops the sequence.
    std::function<bool(std::uint32_t mainWindow)> windowKnown;
    // Setup thread, after the last step.
    std::function<void()> shown;
    // Close, on its thread, when the program's window is known: hide it and let go of it.
    std::function<void(std::uint32_t mainWindow)> release;
    // Pipe or setup thread, when the preview cannot be shown (StartFailed, GaveUp, Stopped), unless
    // a Close came first.
    std::function<void()> failed;
  };

  ClientManager(std::uint32_t hostWindow, std::wstring documentPath, Road road, Starter starter, Hooks hooks);
  virtual ~ClientManager();
  ClientManager(const ClientManager&) = delete;
  ClientManager& operator=(const ClientManager&) = delete;

  // Starts the pipe thread.
  void Start();
  void Close();
  // The host's new size: the program's window follows (ProgramAttaches; the host's own container
  // does it otherwise).
  void Resize(std::int32_t width, std::int32_t height);

  std::uint32_t MainWindow() const { return mainWindow_; }
  std::wstring PipeName() const;
  State CurrentState() const;
  // Waits until the state is `state` or one that cannot lead to it, at most `limit`.
  State WaitFor(State state, std::chrono::milliseconds limit) const;

  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" of fresh random bits; "DefaultPipeName" without them.
  static std::wstring CreatePipeName();
  // The program's arguments: "-hideMode -empty -newInstance -startServerPipe" and the name.
  static std::vector<std::string> CommandLine(const std::wstring& pipeName);

 private:
  void PipeThread();
  void SetupThread();
  // Ends the setup sequence unfinished.
  void Fail();
  std::unique_ptr<Platform::SeqPacketSocket> ConnectToProgram();
  void Serve(Platform::SeqPacketSocket& socket);
  void SetState(State state);
  std::wstring GetDocumentPath() const;

  const std::uint32_t hostWindow_;
  const Road road_;
  Starter starter_;
  Hooks hooks_;
  Common::CommandQueue outgoing_;
  Common::CommandQueue incoming_;
  std::atomic<std::uint32_t> mainWindow_{0};

  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::wstring documentPath_;
  std::wstring pipeName_;
  State state_ = State::Idle;
  bool closing_ = false;
  Platform::SeqPacketSocket* socket_ = nullptr;  // while connected, for Close to cancel

  std::thread pipeThread_;
  std::thread setupThread_;
};

}  // namespace Previewer
