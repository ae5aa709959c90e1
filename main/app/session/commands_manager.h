#pragma once
// Executes one frame of the previewers' pipe on the main window and makes its reply. Frames too
// short for their command (a path without its NUL, a window id or size cut short) and unknown
// codes are ignored without a reply.

#include <optional>

#include "common/pipe/pipe_command.h"
#include "main/app/session/embedding_port.h"

namespace App {

class CommandsManager {
 public:
  static constexpr std::int32_t kFail = static_cast<std::int32_t>(0x80004005);

  explicit CommandsManager(EmbeddingPort& port) : port_(port) {}
  virtual ~CommandsManager() = default;

  std::optional<Common::PipeCommand> Execute(const Common::PipeCommand& command);

  // A positive system code in its HRESULT form (0x80070000 with its low 16 bits); others as they are.
  static std::int32_t AsResult(std::int32_t code);

 private:
  EmbeddingPort& port_;
};

}  // namespace App
