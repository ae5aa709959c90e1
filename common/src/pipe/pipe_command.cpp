#include "common/pipe/pipe_command.h"

namespace Common {

namespace {

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

std::int32_t GetInt32(const std::uint8_t* bytes) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[i];
  return static_cast<std::int32_t>(bits);
}

}  // namespace

std::optional<PipeCommand> PipeCommand::Build(bool needsReply, std::int32_t code, std::vector<std::uint8_t> payload) {
  if (payload.size() > kMaxPayload) return std::nullopt;
  PipeCommand command;
  command.needsReply_ = needsReply;
  command.code_ = code;
  command.payload_ = std::move(payload);
  return command;
}

std::optional<PipeCommand> PipeCommand::Parse(const std::uint8_t* bytes, std::size_t count) {
  if (bytes == nullptr || count < kHeaderSize) return std::nullopt;
  const std::int32_t size = GetInt32(bytes + 5);
  if (size < 0 || static_cast<std::size_t>(size) > count - kHeaderSize) return std::nullopt;
  PipeCommand command;
  command.needsReply_ = bytes[0] != 0;
  command.code_ = GetInt32(bytes + 1);
  command.payload_.assign(bytes + kHeaderSize, bytes + kHeaderSize + size);
  return command;
}

std::vector<std::uint8_t> PipeCommand::Frame() const {
  std::vector<std::uint8_t> frame;
  frame.reserve(kHeaderSize + payload_.size());
  frame.push_back(needsReply_ ? 1 : 0);
  PutInt32(frame, code_);
  PutInt32(frame, static_cast<std::int32_t>(payload_.size()));
  frame.insert(frame.end(), payload_.begin(), payload_.end());
  return frame;
}

std::optional<std::int32_t> PipeCommand::Int32At(std::size_t offset) const {
  if (payload_.size() < 4 || offset > payload_.size() - 4) return std::nullopt;
  return GetInt32(payload_.data() + offset);
}

std::vector<std::uint8_t> PipeCommand::Int32Payload(std::int32_t value) {
  std::vector<std::uint8_t> payload;
  PutInt32(payload, value);
  return payload;
}

std::vector<std::uint8_t> PipeCommand::PathPayload(const std::wstring& path) {
  std::vector<std::uint8_t> payload;
  const auto unit = [&payload](std::uint32_t u) {
    payload.push_back(static_cast<std::uint8_t>(u));
    payload.push_back(static_cast<std::uint8_t>(u >> 8));
  };
  for (const wchar_t c : path) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
  unit(0);
  return payload;
}

std::optional<std::wstring> PipeCommand::PathOfPayload(const std::vector<std::uint8_t>& payload) {
  std::wstring path;
  for (std::size_t i = 0; i + 1 < payload.size(); i += 2) {
    const std::uint32_t u = payload[i] | (payload[i + 1] << 8);
    if (u == 0) return path;
    if (u >= 0xD800 && u < 0xDC00) {
      if (i + 3 >= payload.size()) return std::nullopt;
      const std::uint32_t low = payload[i + 2] | (payload[i + 3] << 8);
      if (low < 0xDC00 || low >= 0xE000) return std::nullopt;
      path.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00)));
      i += 2;
    } else if (u >= 0xDC00 && u < 0xE000) {
      return std::nullopt;
    } else {
      path.push_back(static_cast<wchar_t>(u));
    }
  }
  return std::nullopt;
}

}  // namespace Common
