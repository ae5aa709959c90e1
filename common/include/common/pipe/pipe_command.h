#pragma once
// One frame of the previewers' pipe, the same both ways: a reply flag (1 byte), the command code
// and the payload size (signed 32-bit, little-endian, unaligned at offsets 1 and 5), then the
// payload. A frame is at most 4096 bytes; parsing never reads past the bytes received.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Common {

enum class PipeCommandCode : std::int32_t {
  OpenDocument = 11,
  ShowMaximized = 13,
  GetMainWindow = 14,
  CloseApplication = 17,
  AttachToParent = 18,
  ResizeWindow = 19,
};

class PipeCommand {
 public:
  static constexpr std::size_t kHeaderSize = 9;
  static constexpr std::size_t kMaxFrame = 4096;
  static constexpr std::size_t kMaxPayload = kMaxFrame - kHeaderSize;

  // An empty frame: code 0, no payload, which nobody acts on.
  PipeCommand() = default;
  // Nothing when the frame would exceed kMaxFrame.
  static std::optional<PipeCommand> Build(bool needsReply, std::int32_t code, std::vector<std::uint8_t> payload = {});
  static std::optional<PipeCommand> Build(bool needsReply, PipeCommandCode code,
                                          std::vector<std::uint8_t> payload = {}) {
    return Build(needsReply, static_cast<std::int32_t>(code), std::move(payload));
  }
  // Nothing for fewer than 9 bytes, a negative size, or a size beyond the bytes received.
  static std::optional<PipeCommand> Parse(const std::uint8_t* bytes, std::size_t count);
  static std::optional<PipeCommand> Parse(const std::vector<std::uint8_t>& bytes) {
    return Parse(bytes.data(), bytes.size());
  }

  bool NeedsReply() const { return needsReply_; }
  std::int32_t Code() const { return code_; }
  bool Is(PipeCommandCode code) const { return code_ == static_cast<std::int32_t>(code); }
  const std::vector<std::uint8_t>& Payload() const { return payload_; }
  // The whole frame as it goes over the pipe.
  std::vector<std::uint8_t> Frame() const;

  // The signed 32-bit value at `offset` of the payload; nothing when the payload is too short.
  std::optional<std::int32_t> Int32At(std::size_t offset) const;

  // Payload helpers: a 32-bit value; a path as UTF-16LE with its terminating NUL.
  static std::vector<std::uint8_t> Int32Payload(std::int32_t value);
  static std::vector<std::uint8_t> PathPayload(const std::wstring& path);
  // The path of a payload; nothing without a terminating NUL (at an even offset) or for an unpaired
  // surrogate.
  static std::optional<std::wstring> PathOfPayload(const std::vector<std::uint8_t>& payload);

 private:
  bool needsReply_ = false;
  std::int32_t code_ = 0;
  std::vector<std::uint8_t> payload_;
};

}  // namespace Common
