#pragma once
// The server end of a previewer's pipe: a thread that listens at Common::PipeSocketPath(name),
// takes one client of this user (later ones find nobody listening), executes each frame it sends
// through CommandsManager and writes the replies. When the socket cannot be made, or the client
// goes, the application is closed; a second thread watches the client, so that its loss is heard
// while a command still runs (an open that waits on a message box). Stop (GUI thread) cancels a
// blocked wait and joins both threads.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "main/app/session/embedding_port.h"
#include "platform/seq_packet_socket.h"

namespace App {

class ServerPipe {
 public:
  // `port` must outlive the server.
  ServerPipe(std::wstring name, EmbeddingPort& port);
  virtual ~ServerPipe();
  ServerPipe(const ServerPipe&) = delete;
  ServerPipe& operator=(const ServerPipe&) = delete;

  // Starts the thread; the socket exists once this returns true.
  bool Start();
  void Stop();

 private:
  void Run();
  void Serve(Platform::SeqPacketSocket& client);

  const std::wstring name_;
  EmbeddingPort& port_;
  // Both guarded: Stop cancels them from the GUI thread.
  std::mutex clientLock_;
  std::unique_ptr<Platform::SeqPacketSocket> listener_;
  std::unique_ptr<Platform::SeqPacketSocket> client_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::thread watch_;
};

}  // namespace App
