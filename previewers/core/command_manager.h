#pragma once
// The previewer's side of each pipe command: builds the frame, queues it for the pipe thread and,
// where the command has a reply, waits for it and decodes it. The pipe thread answers every such
// command within its ReplyWait (an empty reply when the program gave none); a missing or empty reply
// gives the command's default: 0 for open, window and attach, E_FAIL for show.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "common/pipe/command_queue.h"

namespace Previewer {

class CommandManager {
 public:
  static constexpr std::int32_t kFail = static_cast<std::int32_t>(0x80004005);
  static constexpr std::chrono::seconds kReplyWait{10};
  // How long the reply to `command` may take: kReplyWait, except for an open, which may wait for
  // the user's answer to what it asks (a password) and so has no bound; Close ends it.
  static std::optional<std::chrono::milliseconds> ReplyWait(const Common::PipeCommand& command);

  // Both queues belong to one ClientManager and outlive the manager.
  CommandManager(Common::CommandQueue& outgoing, Common::CommandQueue& incoming)
      : outgoing_(outgoing), incoming_(incoming) {}
  virtual ~CommandManager() = default;

  // A path too long for one frame is not sent: E_FAIL.
  std::int32_t OpenDocument(const std::wstring& path);
  std::int32_t ShowMaximized();
  std::uint32_t GetMainWindow();
  void CloseApplication();
  bool AttachToParent(std::uint32_t hostWindow);
  // Several resizes waiting at once go out as the last one.
  void ResizeWindow(std::int32_t width, std::int32_t height);

 private:
  // The reply's payload; empty when none came.
  std::vector<std::uint8_t> Ask(Common::PipeCommand command);

  Common::CommandQueue& outgoing_;
  Common::CommandQueue& incoming_;
};

}  // namespace Previewer
