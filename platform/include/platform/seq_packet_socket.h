#pragma once
// A local socket that keeps message boundaries (AF_UNIX, SOCK_SEQPACKET): each Write is one frame
// and each Read takes exactly one. Only a peer running for this user is accepted or connected to
// (SO_PEERCRED). Cancel, from any thread, ends a blocked Accept or Read and every later one.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/error_code.h"

namespace Platform {

class SeqPacketSocket {
 public:
  // The longest frame either end takes; a longer one is refused, never cut.
  static constexpr std::size_t MaxFrame = 4096;

  enum class ReadStatus {
    Frame,  // one frame read (it may be empty only when the peer sent an empty frame)
    Closed,  // the peer has gone
    TooLong,  // a frame over MaxFrame arrived and was dropped
    TimedOut,
    Cancelled,
    Failed,
  };

  // Listens at `path`, whose folder must exist. A socket file that nobody answers on any more (its
  // owner died) is replaced; Error::AlreadyExists while a live listener has it, or the system's
  // reason.
  static std::unique_ptr<SeqPacketSocket> Listen(const std::filesystem::path& path, ErrorCode& error);
  // Connects to the listener at `path`. Error::FileNotFound when nobody listens there,
  // Error::AccessDenied when the listener runs for another user.
  static std::unique_ptr<SeqPacketSocket> Connect(const std::filesystem::path& path, ErrorCode& error);

  // A listener's socket file goes with it.
  ~SeqPacketSocket();
  SeqPacketSocket(const SeqPacketSocket&) = delete;
  SeqPacketSocket& operator=(const SeqPacketSocket&) = delete;

  // Waits for the next client of this user; clients of another user are dropped and the wait goes
  // on. Null when cancelled (Error::OperationAborted) or on failure.
  std::unique_ptr<SeqPacketSocket> Accept(ErrorCode& error);

  // Reads one frame into `frame`, waiting at most `timeout` (none: as long as it takes).
  ReadStatus Read(std::vector<std::uint8_t>& frame, std::optional<std::chrono::milliseconds> timeout = std::nullopt);
  // Writes one whole frame; false when it is over MaxFrame, the peer has gone or it was cancelled.
  bool Write(const std::uint8_t* data, std::size_t size);
  bool Write(const std::vector<std::uint8_t>& frame) { return Write(frame.data(), frame.size()); }

  // Waits, without reading, until the peer has gone (closed or ended, also mid-frame): true then,
  // false when cancelled or on failure. Another thread may read and write meanwhile.
  bool WaitUntilPeerGone();

  void Cancel();

  // The user id of the connected peer.
  std::uint32_t PeerUid() const { return peerUid_; }

 private:
  SeqPacketSocket(int fd, std::filesystem::path path);

  int fd_ = -1;
  int wake_ = -1;
  std::filesystem::path path_;  // set for a listener
  std::uint32_t peerUid_ = 0;
};

}  // namespace Platform
