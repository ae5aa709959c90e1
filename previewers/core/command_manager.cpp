#include "previewers/core/command_manager.h"

namespace Previewer {

using Common::PipeCommand;
using Code = Common::PipeCommandCode;

namespace {

std::int32_t FirstInt32(const std::vector<std::uint8_t>& payload, std::int32_t otherwise) {
  const auto reply = PipeCommand::Build(false, 0, payload);
  const auto value = reply ? reply->Int32At(0) : std::nullopt;
  return value.value_or(otherwise);
}

}  // namespace

std::optional<std::chrono::milliseconds> CommandManager::ReplyWait(const PipeCommand& command) {
  if (command.Is(Code::OpenDocument)) return std::nullopt;
  return kReplyWait;
}

std::vector<std::uint8_t> CommandManager::Ask(PipeCommand command) {
  std::optional<std::chrono::milliseconds> wait = ReplyWait(command);
  if (!outgoing_.Push(std::move(command))) return {};
  // Replies come in the order of the commands: one thread waits for them. The pipe thread's own
  // bound comes first; this one only keeps a caller from waiting on a thread that has gone (the
  // pipe thread closes the queue as it ends).
  if (wait) *wait += std::chrono::seconds(5);
  auto reply = incoming_.Pop(wait);
  return reply ? reply->Payload() : std::vector<std::uint8_t>{};
}

std::int32_t CommandManager::OpenDocument(const std::wstring& path) {
  auto command = PipeCommand::Build(true, Code::OpenDocument, PipeCommand::PathPayload(path));
  if (!command) return kFail;
  return FirstInt32(Ask(std::move(*command)), 0);
}

std::int32_t CommandManager::ShowMaximized() {
  return FirstInt32(Ask(*PipeCommand::Build(true, Code::ShowMaximized)), kFail);
}

std::uint32_t CommandManager::GetMainWindow() {
  return static_cast<std::uint32_t>(FirstInt32(Ask(*PipeCommand::Build(true, Code::GetMainWindow)), 0));
}

void CommandManager::CloseApplication() { outgoing_.Push(*PipeCommand::Build(false, Code::CloseApplication)); }

bool CommandManager::AttachToParent(std::uint32_t hostWindow) {
  const auto payload = Ask(*PipeCommand::Build(true, Code::AttachToParent,
                                               PipeCommand::Int32Payload(static_cast<std::int32_t>(hostWindow))));
  return !payload.empty() && payload[0] != 0;
}

void CommandManager::ResizeWindow(std::int32_t width, std::int32_t height) {
  std::vector<std::uint8_t> payload = PipeCommand::Int32Payload(width);
  const auto second = PipeCommand::Int32Payload(height);
  payload.insert(payload.end(), second.begin(), second.end());
  outgoing_.PushReplacingLast(*PipeCommand::Build(false, Code::ResizeWindow, std::move(payload)));
}

}  // namespace Previewer
