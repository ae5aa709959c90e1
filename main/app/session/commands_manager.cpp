#include "main/app/session/commands_manager.h"

namespace App {

using Common::PipeCommand;
using Code = Common::PipeCommandCode;

std::int32_t CommandsManager::AsResult(std::int32_t code) {
  if (code <= 0) return code;
  return static_cast<std::int32_t>(0x80070000u | (static_cast<std::uint32_t>(code) & 0xFFFFu));
}

std::optional<PipeCommand> CommandsManager::Execute(const PipeCommand& command) {
  const auto reply = [&command](std::vector<std::uint8_t> payload) {
    return PipeCommand::Build(false, command.Code(), std::move(payload));
  };
  switch (static_cast<Code>(command.Code())) {
    case Code::OpenDocument: {
      const auto path = PipeCommand::PathOfPayload(command.Payload());
      if (!path) return std::nullopt;
      std::int32_t result = kFail;
      if (!path->empty()) result = AsResult(port_.OpenDocument(*path));
      return reply(PipeCommand::Int32Payload(result));
    }
    case Code::ShowMaximized: return reply(PipeCommand::Int32Payload(AsResult(port_.ShowMaximized())));
    case Code::GetMainWindow: return reply(PipeCommand::Int32Payload(static_cast<std::int32_t>(port_.MainWindow())));
    case Code::CloseApplication: port_.CloseApplication(); return reply(PipeCommand::Int32Payload(0));
    case Code::AttachToParent: {
      const auto parent = command.Int32At(0);
      if (!parent) return std::nullopt;
      const bool attached = port_.AttachToParent(static_cast<std::uint32_t>(*parent));
      return reply({static_cast<std::uint8_t>(attached ? 1 : 0)});
    }
    case Code::ResizeWindow: {
      const auto width = command.Int32At(0);
      const auto height = command.Int32At(4);
      if (width && height) port_.ResizeWindow(*width, *height);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace App
