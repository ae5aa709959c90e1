/*
 * Packs values into messages and carries these over a socket as frames: four length bytes, low
 * byte first, then the message. Values carry no type marks, so the reader must ask for them in the
 * order the writer put them. Reader failures stick, and Receive keeps surplus bytes in received_
 * for the next call.
 */
#include "core/forms/script/script_channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace JavaScript {

// Writes eight bytes, low byte first, whatever the machine's order: 258 becomes 02 01 and six
// zeros.
void ScriptFrameWriter::PutNumber(std::int64_t value) {
  const auto raw = static_cast<std::uint64_t>(value);
  for (int shift = 0; shift < 64; shift += 8) PutByte(static_cast<std::uint8_t>(raw >> shift));
}

void ScriptFrameWriter::PutReal(double value) {
  std::int64_t raw = 0;
  std::memcpy(&raw, &value, sizeof raw);
  PutNumber(raw);
}

// The count is in characters, but the text follows as raw wchar_t, so both ends need the same
// character size and byte order. With four-byte characters "ab" takes 8 + 8 = 16 bytes.
void ScriptFrameWriter::PutText(const std::wstring& text) {
  PutNumber(static_cast<std::int64_t>(text.size()));
  bytes_.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

void ScriptFrameWriter::PutBytes(const std::string& bytes) {
  PutNumber(static_cast<std::int64_t>(bytes.size()));
  bytes_ += bytes;
}

// Copies all or nothing. After one failure every later read fails too, even one that would fit;
// at_ never passes the end, so the subtraction cannot wrap.
bool ScriptFrameReader::Take(void* out, std::size_t size) {
  if (failed_ || bytes_.size() - at_ < size) {
    failed_ = true;
    return false;
  }
  std::memcpy(out, bytes_.data() + at_, size);
  at_ += size;
  return true;
}

std::uint8_t ScriptFrameReader::Byte() {
  std::uint8_t value = 0;
  return Take(&value, 1) ? value : 0;
}

std::int64_t ScriptFrameReader::Number() {
  std::uint64_t raw = 0;
  for (int shift = 0; shift < 64; shift += 8) raw |= std::uint64_t{Byte()} << shift;
  // A number cut short would otherwise come out as its low bytes alone.
  return failed_ ? 0 : static_cast<std::int64_t>(raw);
}

double ScriptFrameReader::Real() {
  const std::int64_t raw = Number();
  double value = 0;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

std::wstring ScriptFrameReader::Text() {
  const std::int64_t count = Number();
  // Checked before allocating, and by division so that a huge count cannot overflow. With 10 bytes
  // left and four-byte characters, 2 pass and 3 fail.
  if (count < 0 || static_cast<std::uint64_t>(count) > (bytes_.size() - at_) / sizeof(wchar_t)) {
    failed_ = true;
    return {};
  }
  std::wstring text(static_cast<std::size_t>(count), L'\0');
  Take(text.data(), text.size() * sizeof(wchar_t));
  return text;
}

std::string ScriptFrameReader::Bytes() {
  const std::int64_t count = Number();
  if (count < 0 || static_cast<std::uint64_t>(count) > bytes_.size() - at_) {
    failed_ = true;
    return {};
  }
  std::string bytes(static_cast<std::size_t>(count), '\0');
  Take(bytes.data(), bytes.size());
  return bytes;
}

namespace {

// The socket may accept only part: if 60 of 100 bytes go, the next round sends the other 40.
bool WriteWhole(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // No SIGPIPE when the peer has gone: the write answers EPIPE instead.
    const ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Reads at least one byte more onto the end of `buffer`, as many as have come (up to a block);
// false when the peer has gone.
bool ReadMore(int fd, std::string& buffer) {
  constexpr std::size_t kBlock = 64 * 1024;
  const std::size_t had = buffer.size();
  buffer.resize(had + kBlock);
  for (;;) {
    const ssize_t got = read(fd, buffer.data() + had, kBlock);
    if (got < 0 && errno == EINTR) continue;
    // Cuts the buffer back to what arrived: 10 bytes held and 500 read leave 510, while an error
    // or end of stream leaves the 10.
    buffer.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    return got > 0;
  }
}

}  // namespace

ScriptChannel::~ScriptChannel() { Close(); }

void ScriptChannel::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // Leftover bytes belong to the closed connection and must not be taken for the start of a later
  // frame.
  received_.clear();
}

bool ScriptChannel::Send(const ScriptFrameWriter& message) {
  const std::string& bytes = message.Bytes();
  // Refused before a byte is written, so the stream stays at a frame boundary.
  if (fd_ < 0 || bytes.size() > kLongestMessage) return false;
  // The length and the message in one write: the peer wakes once for the whole frame.
  std::string frame(4 + bytes.size(), '\0');
  for (int i = 0; i < 4; ++i) frame[i] = static_cast<char>(bytes.size() >> (8 * i));
  frame.replace(4, bytes.size(), bytes);
  return WriteWhole(fd_, frame.data(), frame.size());
}

bool ScriptChannel::WaitReadable(std::optional<std::chrono::milliseconds> timeout, bool& timedOut) {
  timedOut = false;
  // The deadline is fixed once, so signals do not prolong the wait: 100 ms interrupted after 30
  // continues with about 70.
  const auto end = timeout ? std::chrono::steady_clock::now() + *timeout : std::chrono::steady_clock::time_point{};
  for (;;) {
    int wait = -1;
    if (timeout) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      // Held at zero because poll takes a negative wait as endless.
      wait = static_cast<int>(std::max<std::int64_t>(0, left.count()));
    }
    pollfd ready{fd_, POLLIN, 0};
    const int rc = poll(&ready, 1, wait);
    if (rc < 0 && errno == EINTR) continue;
    if (rc == 0) timedOut = true;
    return rc > 0;
  }
}

// The timeout limits only the wait for a frame's first bytes; once some are buffered, the reads
// block until the frame is whole or the peer has gone.
ScriptChannel::Status ScriptChannel::Receive(std::string& message, std::optional<std::chrono::milliseconds> timeout) {
  if (fd_ < 0) return Status::kClosed;
  // What is buffered past the last frame is the beginning of the next.
  if (received_.empty()) {
    bool timedOut = false;
    if (!WaitReadable(timeout, timedOut)) return timedOut ? Status::kTimedOut : Status::kClosed;
  }
  while (received_.size() < 4)
    if (!ReadMore(fd_, received_)) return Status::kClosed;
  std::size_t size = 0;
  for (int i = 0; i < 4; ++i) size |= std::size_t{static_cast<unsigned char>(received_[i])} << (8 * i);
  if (size > kLongestMessage) return Status::kClosed;
  while (received_.size() < 4 + size)
    if (!ReadMore(fd_, received_)) return Status::kClosed;
  message.assign(received_, 4, size);
  // Removes just this frame. If frames of 14 and 24 bytes arrived together, 24 stay, and the next
  // call returns them without polling.
  received_.erase(0, 4 + size);
  // The room a long message took is given back.
  if (received_.empty() && received_.capacity() > (std::size_t{1} << 20)) std::string().swap(received_);
  return Status::kMessage;
}

}  // namespace JavaScript
