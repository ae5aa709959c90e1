#pragma once
// A message channel between the processes of one user: a Unix socket named in the runtime folder
// ($XDG_RUNTIME_DIR/kelo-pdf-5/<name>.socket). Each message is a number and a UTF-8 payload; each
// gets one answer, a number and a payload. Both ends check that the other runs for the same user
// (SO_PEERCRED) and refuse anyone else. The handler runs on the listener's own thread, one message
// at a time; a client that stalls is dropped after a few seconds.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/error_code.h"

namespace Platform {

struct ChannelMessage {
  std::uint32_t kind = 0;
  std::string payload;
};

struct ChannelAnswer {
  std::int32_t result = 0;
  std::string payload;
};

class LocalChannel {
 public:
  // The longest payload either way; a longer one ends the connection.
  static constexpr std::size_t MaxPayload = 1 << 20;

  using Handler = std::function<ChannelAnswer(const ChannelMessage&)>;

  // Listens under `name` (letters, digits, "_" and "-" only). A socket file that nobody answers
  // on any more (its owner died) is replaced. Null with `error` set: Error::AlreadyExists while a
  // live listener has the name, Error::InvalidParameter for a bad name, or the system's reason.
  static std::unique_ptr<LocalChannel> Listen(std::string_view name, Handler handler, ErrorCode& error);

  // Stops listening and removes the socket file.
  ~LocalChannel();
  LocalChannel(const LocalChannel&) = delete;
  LocalChannel& operator=(const LocalChannel&) = delete;

  // Sends `message` to the listener of `name` and waits up to `timeout` for its answer; nothing
  // when nobody of this user listens there or no answer came in time.
  static std::optional<ChannelAnswer> Send(std::string_view name, const ChannelMessage& message,
                                           std::chrono::milliseconds timeout);
  // Whether a listener of this user has `name` now.
  static bool Answers(std::string_view name);

  // The socket file of `name`; empty for a bad name or without a runtime folder.
  static std::filesystem::path SocketPath(std::string_view name);

 private:
  struct Impl;
  explicit LocalChannel(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
